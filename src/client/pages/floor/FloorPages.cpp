/*
 * Handles the tower's five answers (fight, battle check, reset, sweep and best-floor award) and
 * registers the floor action page under its tag. In each handler a nonzero error id becomes a tip
 * and the success path is skipped. The floor view is looked up through clsFloorPage::running when
 * it is needed, and a closed view just means nothing to redraw. Four handlers resume their
 * response name on g_eventResponse, while the fight answer releases the request held by
 * clsFloorPage::fightRequest.
 */
#include "client/pages/floor/FloorPages.h"

#include "client/PendingRequest.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/PageManager.h"
#include "client/pages/floor/FloorActionPage.h"
#include "client/pages/floor/FloorPage.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneKindsResult.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <memory>

#include <floor.pb.h>

namespace {

// The battle is made and stored at once; the floor view, when open, hides its controls first and
// the battle scene comes once its fight button has faded.
void onFloor(const floorResponse& message) {
    // Released before any check, so a failed or refused fight does not keep the next request
    // blocked.
    clsFloorPage::fightRequest().answered();
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    if (battleStartRefused()) {
        return;
    }
    auto battle = std::make_shared<clsPvFBattle>();
    const BattlePlayer player = battlePlayerOf(g_User);
    // The callback captures the message and the player by reference, so it is valid only while
    // this handler is on the stack.
    const bool begun = beginBattle(battle, [&](clsBattle&) {
        battle->C_init(message.keeperid(), static_cast<double>(message.randomseed()), player);
    });
    if (!begun) {
        return;
    }
    // Captures nothing, so the floor view can keep it and run it long after this handler has
    // returned.
    const auto push = [] {
        pushBattleScene([] { return clsBattlescene::create<clsBattlescenePVE>(); });
    };
    if (clsFloorPage* view = clsFloorPage::running()) {
        view->enterCombat(push);
    } else {
        push();
    }
}

void onFloorCheck(const floorCheckResponse& message) {
    if (message.errorid() != 0) {
        showTips(message.errorid());
    } else if (auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene())) {
        // The result goes only to a battle scene that is running now; under another scene the cast
        // gives null and the result is not delivered.
        deliverBattleResult(*scene, message);
    }
    // Runs after the delivery and also on an error, so whoever waits for this answer is resumed
    // either way.
    g_eventResponse.resume("floorCheckResponse", &message);
}

void onResetFloor(const resetFloorResponse& message) {
    g_eventResponse.resume("resetFloorResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    if (clsFloorPage* view = clsFloorPage::running()) {
        view->initView();
        view->resetFloorView();
    }
}

void onFloorSweep(const floorSweepResponse& message) {
    g_eventResponse.resume("floorSweepResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    double delay = 0;
    // The pop-ups are staggered: the first reward starts at 0, the second at kAwardGap, the third
    // at twice kAwardGap.
    for (const RewardMsg& reward : message.rewardinfo()) {
        awardShow(static_cast<Enum_LootType>(reward.type()), reward.value(),
                  static_cast<double>(reward.count()), delay);
        delay += kAwardGap;
    }
    if (clsFloorPage* view = clsFloorPage::running()) {
        view->showSweepView();
    }
}

void onFloorAimAward(const floorAimAwardResponse& message) {
    g_eventResponse.resume("floorAimAwardResponse", &message);
    if (message.has_errorid() && message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    // An answer without an award leaves the view as it is and pops nothing up.
    if (!message.has_awards()) {
        return;
    }
    if (clsFloorPage* view = clsFloorPage::running()) {
        view->showAimAward();
    }
    const RewardMsg& award = message.awards();
    awardShow(static_cast<Enum_LootType>(award.type()), award.value(), static_cast<double>(award.count()));
}

} // namespace

void registerFloorPages() {
    GetPageManager().registerTagPage(kTagFloorActionPage,
                                     [] { return std::make_shared<clsFloorActionPage>(); });
    addTypedHandler<floorResponse>("floorResponse", onFloor);
    addTypedHandler<floorCheckResponse>("floorCheckResponse", onFloorCheck);
    addTypedHandler<resetFloorResponse>("resetFloorResponse", onResetFloor);
    addTypedHandler<floorSweepResponse>("floorSweepResponse", onFloorSweep);
    addTypedHandler<floorAimAwardResponse>("floorAimAwardResponse", onFloorAimAward);
}
