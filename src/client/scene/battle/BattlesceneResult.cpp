// The result record and the hand-off to the result pages.

#include "client/pages/battle/ResultPage.h"
#include "client/scene/battle/Battlescene.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

clsBattlescene::clsBattlescene() {
    setTag(kTagBattleScene);
}

void clsBattlescene::onBattleResult(const ResultInfo& result) {
    // Kept until showResult hands it to the result page.
    resultInfo = result;
    unschedule(battleScheduleID);
}

void clsBattlescene::showResult() {
    // Put back to normal before both ways out, so a changed battle speed does not carry over into
    // what follows.
    engine::director().scheduler().setTimeScale(1);
    if (!resultInfo) {
        host::logLine("battle scene: no result record to show, leaving the battle");
        leaveBattle();
        return;
    }
    ShowResultPage(*resultInfo);
}
