/*
 * Translates the tag names a script may write into their numbers, by a linear search through a
 * table fixed at compile time.
 */
#include "client/utils/guide/script/GuideScriptTags.h"

#include "common/logic/define/Tags.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The # turns the argument into text, so the name and the value come from one token and cannot
// drift apart.
#define GUIDE_TAG(name)                                                                                      \
    std::pair<std::string_view, int> {                                                                       \
#name, name                                                                                          \
    }

// The array's length is deduced from the entries, so a tag is added with one line here. A tag not
// listed is unknown to scripts even if the code defines it, and a path naming it is refused.
constexpr std::array kTags = {
    GUIDE_TAG(kTagAnyScene),
    GUIDE_TAG(kTagMainScene),
    GUIDE_TAG(kTagBattleScene),
    GUIDE_TAG(kTagLevelUpPage),
    GUIDE_TAG(kTagMapPage),
    GUIDE_TAG(kTagLevelPage),
    GUIDE_TAG(kTagLevelRewardPage),
    GUIDE_TAG(kTagHeroPage),
    GUIDE_TAG(kTagRecruitPage),
    GUIDE_TAG(kTagRecruitYuanbao),
    GUIDE_TAG(kTagRecruitShowPage),
    GUIDE_TAG(kTagHeroInfo),
    GUIDE_TAG(kTagLineupPage),
    GUIDE_TAG(kTagHeroTeamPage),
    GUIDE_TAG(kTagHeroActionPage),
    GUIDE_TAG(kTagTrainPage),
    GUIDE_TAG(kTagEvolvePage),
    GUIDE_TAG(kTagRefinePage),
    GUIDE_TAG(kTagBagOperationPage),
    GUIDE_TAG(kTagHeroBag),
    GUIDE_TAG(kTagEquipmentBag),
    GUIDE_TAG(kTagBagPage),
    GUIDE_TAG(kTagItemBag),
    GUIDE_TAG(kTagCompoundEffect),
    GUIDE_TAG(kTagTaskPage),
    GUIDE_TAG(kTagEquipInfoPage),
    GUIDE_TAG(kTagEquipActionPage),
    GUIDE_TAG(kTagEquipIntensifyPage),
    GUIDE_TAG(kTagActivityPage),
    GUIDE_TAG(kTagActivityCornucopiaPage),
    GUIDE_TAG(kTagActivityGatherSourPage),
    GUIDE_TAG(kTagRodeoActionPage),
    GUIDE_TAG(kTagActivityPvPPage),
    GUIDE_TAG(kTagActivityLootPage),
    GUIDE_TAG(kTagFloorActionPage),
    GUIDE_TAG(kTagFloorPage),
};

#undef GUIDE_TAG

} // namespace

// The match is exact, including case and the kTag prefix. An unknown name gives nothing and no log
// line; the script reader writes that.
std::optional<int> guideTagByName(std::string_view name) {
    const auto found = std::ranges::find(kTags, name, &std::pair<std::string_view, int>::first);
    if (found == kTags.end()) {
        return std::nullopt;
    }
    return found->second;
}
