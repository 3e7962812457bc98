/*
 * Builds a campaign result record and hands it straight to the scene's result handler.
 */
#include "GivenResult.h"

#include "client/pages/battle/ResultInfo.h"
#include "client/scene/battle/Battlescene.h"

void giveResult(clsBattlescene& scene, int result) {
    ResultInfo info;
    info.type = BattleType::PVE;
    if (result != 0) {
        info.result = result;
    }
    scene.onBattleResult(info);
}
