// Every tip id the code uses has a row. Ids are found in the sources: the literal first
// argument of showTips (`showTips(1022`, `showTips({20112`) and named tip constants
// (`kTip... = 20111`); ids that a rule table holds are asked of the rule itself.

#include "CH/ch_common/FunctionGate.h"
#include "client/utils/tips/MessageTips.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct UsedTip {
    TipId id;
    std::string where;
};

std::vector<UsedTip> tipIdsInSources() {
    const std::regex use(R"((?:showTips\(\s*\{?\s*|\bkTip\w*\s*=\s*)(\d+))");
    std::vector<UsedTip> used;
    for (const auto& file : std::filesystem::recursive_directory_iterator(IC_SOURCE_DIR "/src")) {
        const auto extension = file.path().extension();
        if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator at(source.begin(), source.end(), use), end; at != end; ++at) {
            used.push_back({std::stoi((*at)[1]), file.path().string()});
        }
    }
    return used;
}

TEST(TipIdsUsed, EveryIdInTheSourcesHasARow) {
    const std::vector<UsedTip> used = tipIdsInSources();
    std::set<TipId> found;
    for (const UsedTip& tip : used) {
        found.insert(tip.id);
        EXPECT_EQ(g_messageTips.count(tip.id), 1u) << "tip " << tip.id << " used in " << tip.where;
    }
    // The scan itself works: these are named in the rule sheets.
    EXPECT_EQ(found.count(20111), 1u);
    EXPECT_EQ(found.count(1000), 1u);
}

TEST(TipIdsUsed, EveryFeatureGateTipHasARow) {
    for (int feature = 1; feature <= static_cast<int>(Enum_Function::Faction); ++feature) {
        const int tip = ch_checkFunctionOpenned(static_cast<Enum_Function>(feature), 0, 0);
        if (tip != 0) {
            EXPECT_EQ(g_messageTips.count(tip), 1u) << "tip " << tip << " of feature " << feature;
        }
    }
}

} // namespace
