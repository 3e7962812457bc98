/*
 * Turns a treasure's total exp into its place within the current level, for the real bar as well
 * as for the preview with a feed added.
 */
#include "client/pages/forge/TreasureProgress.h"

#include "common/logic/base/TreasureExp.h"
#include "common/logic/rules/TreasureLevel.h"

#include <algorithm>

int treasureLevel(const OwnedTreasure& treasure) {
    return std::max(treasure.level, 0);
}

TreasureProgress treasureProgress(const OwnedTreasure& treasure, const TreasureRow& row, double extraExp) {
    TreasureProgress progress;
    progress.level = treasureLevel(treasure);
    if (progress.level >= row.maxLevel) {
        progress.atTop = true;
        progress.percent = 100;
        return progress;
    }
    const double exp = static_cast<double>(treasure.exp) + extraExp;
    // If the next level needs 600 in all, this level spans 300 and the exp is 450, then 150 is
    // still needed and the bar stands at 50 percent.
    progress.stillNeeded = std::max(0.0, getTreasureUpdateAllExp(row.quality, progress.level) - exp);
    const double levelExp = ch_treasureUpdateExp(row.quality, progress.level);
    progress.percent =
        levelExp > 0 ? std::clamp((levelExp - progress.stillNeeded) * 100 / levelExp, 0.0, 100.0) : 100;
    return progress;
}
