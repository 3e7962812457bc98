/*
 * Routes the server's boss messages in two ways. Attack and information answers first resume the
 * request registered under the same response name, while hits go straight to the page. The attack
 * handler then tells the page the outcome and, unless refused, builds a battle from the reply and
 * the user's line-up. registerBossBattlePages has to run before the page can be opened or its
 * messages handled.
 */
#include "client/pages/bossBattle/BossBattlePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/PageManager.h"
#include "client/pages/bossBattle/BossBattlePage.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/define/Tags.h"

#include <memory>

#include <bossbattle.pb.h>

namespace {

// One null check serves the callers: no hub scene, no child under the tag and a child of another
// type all give nullptr.
clsBossBattlePage* hubPage() {
    clsMainScene* hub = GetMainScene();
    return hub == nullptr ? nullptr : dynamic_cast<clsBossBattlePage*>(hub->childByTag(kTagBossBattlePage));
}

void onBossBattleResponse(const bossBattleResponse& reply) {
    g_eventResponse.resume("bossBattleResponse", &reply);
    // An error id that is present but 0 still counts as acceptance.
    const bool refused = reply.has_errorid() && reply.errorid() != 0;
    if (auto* page = dynamic_cast<clsBossBattlePage*>(GetPageManager().getPage(kTagBossBattlePage))) {
        // The page hears the outcome before the refusal returns below, so it is told in both
        // cases.
        page->onAttackAnswered(refused);
    }
    if (refused) {
        showTips(reply.errorid());
        return;
    }
    const BattlePlayer player = battlePlayerOf(g_User);
    auto battle = std::make_shared<clsPvBBattle>();
    const bool started = startBattleScene<clsBattlescenePVE>(
        battle,
        [&](clsBattle&) {
            // The lambda borrows the reply, the player and the battle by reference, so it must not
            // be kept beyond this handler.
            battle->C_init(static_cast<double>(reply.randomseed()), worldBossInfoOf(reply), player);
        },
        keepMessage(reply.result()));
    if (started) {
        GetGuideManager().onMsgRecieved(GuideMsgFlag::BATTLE);
        reportCheckpointStartOnIos();
    }
}

void onBossBattleInfoResponse(const bossBattleInfoResponse& reply) {
    g_eventResponse.resume("bossBattleInfoResponse", &reply);
    if (clsBossBattlePage* page = hubPage()) {
        page->onRecievedInfo(reply);
    }
}

void onBossHitResponse(const bossHitResponse& reply) {
    if (clsBossBattlePage* page = hubPage()) {
        page->onHit(reply);
    }
}

} // namespace

void registerBossBattlePages() {
    GetPageManager().registerFunctionPage(FunctionPage::BossBattle,
                                          [] { return std::make_shared<clsBossBattlePage>(); });
    addTypedHandler<bossBattleResponse>("bossBattleResponse", onBossBattleResponse);
    addTypedHandler<bossBattleInfoResponse>("bossBattleInfoResponse", onBossBattleInfoResponse);
    addTypedHandler<bossHitResponse>("bossHitResponse", onBossHitResponse);
}
