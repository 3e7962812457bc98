// The result record and the hand-off to the result pages. Apart from the simulation's
// headers: the record's BattleType clashes with the simulation's.

#include "client/pages/battle/ResultPage.h"
#include "client/scene/battle/Battlescene.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

// Here, where the record is a complete type.
clsBattlescene::clsBattlescene() {
    setTag(kTagBattleScene);
}

clsBattlescene::~clsBattlescene() = default;

void clsBattlescene::onBattleResult(const ResultInfo& result) {
    resultInfo = std::make_unique<ResultInfo>(result);
    unschedule(battleScheduleID);
}

void clsBattlescene::showResult() {
    engine::director().scheduler().setTimeScale(1);
    if (!resultInfo) {
        host::logLine("battle scene: no result record to show, leaving the battle");
        leaveBattle();
        return;
    }
    ShowResultPage(*resultInfo);
}
