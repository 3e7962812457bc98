/*
 * Hands the scene a default-constructed ResultInfo through its own result callback.
 */
#include "PlaybackResult.h"

#include "client/pages/battle/ResultInfo.h"
#include "client/scene/battle/Battlescene.h"

namespace test {

void giveEmptyResult(clsBattlescene& scene) {
    scene.onBattleResult(ResultInfo{});
}

} // namespace test
