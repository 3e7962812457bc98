/*
 * Connects the arena to the rest of the client: one maker for the hub's tab and two handlers for
 * the server's answers. A challenge answer starts the battle, and the later check answer brings
 * the result to the battle scene then running.
 */
#include "client/pages/rodeo/arena/ArenaPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/DecidedPvPStart.h"
#include "client/pages/rodeo/RodeoTabs.h"
#include "client/pages/rodeo/arena/PvpActivityPage.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/Director.h"

#include <rank.pb.h>

namespace {

constexpr const char* kRankBattle = "rankBattle";

// The server decided the fight: the player's team against the rival's line-up, every hero
// automatic; the scene is handed the result before it is pushed.
void onRankBattleResponse(const rankBattleResponse& reply) {
    // Resumed before the error test, so a refused challenge reaches the waiting side too. The
    // error id doubles as the id of the tip.
    g_eventResponse.resume("rankBattleResponse", &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
        return;
    }
    startDecidedPvPBattle(kRankBattle, reply.lineup(), reply.randomseed(), reply.resultinfo());
}

void onRankBattleCheckResponse(const rankBattleCheckResponse& reply) {
    g_eventResponse.resume("rankBattleCheckResponse", &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
        return;
    }
    // If the running scene is no longer a battle, the result has nowhere to go and is dropped.
    if (auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene())) {
        deliverBattleResult(*scene, reply);
    }
}

} // namespace

void registerArenaPages() {
    registerRodeoTabPage(kActivityPVP, [] { return std::make_shared<clsPvpActivityPage>(); });
    addTypedHandler<rankBattleResponse>("rankBattleResponse", onRankBattleResponse);
    addTypedHandler<rankBattleCheckResponse>("rankBattleCheckResponse", onRankBattleCheckResponse);
}
