#include "client/pages/selectRival/SelectRivalPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/PageManager.h"
#include "client/pages/loot/LootPages.h"
#include "client/pages/selectRival/SelectRivalPage.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <treasure.pb.h>

namespace {

// The list goes to the open page only: one that was closed before its answer came drops it.
void onRobList(const robListResponse& reply) {
    g_eventResponse.resume(clsSelectRivalPage::kListAnswer, &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
        return;
    }
    if (auto* page =
            dynamic_cast<clsSelectRivalPage*>(GetPageManager().getPage(kTagActivitySelectRivalPage))) {
        page->update(&reply.robtarget());
    }
}

// The server decided the rob: the scene gets its result record before it is pushed.
void onRob(const robResponse& reply) {
    g_eventResponse.resume(clsSelectRivalPage::kRobAnswer, &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
        return;
    }
    std::shared_ptr<clsBattle> battle = robBattleOf(reply);
    if (!battle) {
        return;
    }
    const BattlePlayer player = battlePlayerOf(g_User);
    startBattleScene<clsBattlescenePVP>(
        battle, [&](clsBattle& made) { initRobBattle(made, reply, player); },
        reply.has_resultinfo() ? keepMessage(reply.resultinfo()) : nullptr);
}

// The server's own run of the rob. Its record reaches a rob battle that has been played out; a
// battle still playing keeps the record of its start, since taking a record stops the scene's
// battle tick.
void onRobCheck(const robCheckResponse& reply) {
    auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene());
    if (scene == nullptr || !g_User.battle || !g_User.battle->isEnded()) {
        return;
    }
    deliverBattleResult(*scene, reply);
}

} // namespace

void registerSelectRivalPages() {
    lootOpeners().selectRival = [](int fragmentType) {
        std::make_shared<clsSelectRivalPage>(fragmentType)->show();
    };
    addTypedHandler<robListResponse>("robListResponse", onRobList);
    addTypedHandler<robResponse>("robResponse", onRob);
    addTypedHandler<robCheckResponse>("robCheckResponse", onRobCheck);
}
