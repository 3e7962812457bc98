/*
 * Picks a loading tip from the shared parsed data, by random draw or by a 1-based index.
 */
#include "CH/ch_noticeTips/LoadingTips.h"

#include "CH/ch_noticeTips/NoticeTipsData.h"

#include <cmath>

namespace {

LoadingTip tipOf(const nlohmann::json& entry) {
    return {entry.at("hero").get<int>(), entry.at("text").get<std::string>()};
}

} // namespace

LoadingTip getTransitionRandomTips(std::optional<double> index) {
    const nlohmann::json& tips = noticeTipsData().at("loading");
    if (!index) {
        return tipOf(tips.at(drawIndex(tips.size())));
    }
    const double count = static_cast<double>(tips.size());
    // Testing the range before the cast keeps NaN and huge values out of it; 2.5 fails the floor
    // test and gets the default.
    if (*index >= 1 && *index <= count && std::floor(*index) == *index) {
        return tipOf(tips.at(static_cast<std::size_t>(*index) - 1));
    }
    return tipOf(noticeTipsData().at("loadingDefault"));
}
