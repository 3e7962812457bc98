/*
 * Connects the hall's four tabs to the code that builds them and three server answers to their
 * effects. Registration stores a factory for each tab and a handler for each message. A gathering
 * answer goes on to the tab of the running hall, if there is one; an expel answer opens a battle
 * scene, and the later check answer hands its result to the scene then running. Each handler shows
 * the tip itself when the message carries an error id other than 0.
 */
#include "client/pages/activityTrials/ActivityTrialsPages.h"

#include "client/PendingRequest.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activityTrials/ExpelPiXiuSubPage.h"
#include "client/pages/activityTrials/GatherSourSubPage.h"
#include "client/pages/activityTrials/TrialSubPage.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneKindsResult.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvDBattle.h"
#include "platform/engine/Director.h"

#include <memory>

#include <activity.pb.h>

namespace {

// Looked up anew for each answer, because the hall may have closed since the request went out; the
// result is then null and callers skip the tab's part.
clsGatherSourSubPage* gatherSourSubPage() {
    clsActivityPage* hall = clsActivityPage::running();
    return hall != nullptr ? hall->subPageAs<clsGatherSourSubPage>(ActivitySubPage::GatherSour) : nullptr;
}

void onGatherSour(const gatherSourResponse& message) {
    // Resumed before the error test, so a refusal ends the wait as well.
    g_eventResponse.resume(clsGatherSourSubPage::kAnswer, &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        if (clsGatherSourSubPage* tab = gatherSourSubPage()) {
            // Reset is accepted from any state. update() must follow, since the state change
            // itself draws nothing and the buttons would stay hidden until the next tick.
            tab->doEvent("Reset");
            tab->update();
        }
        return;
    }
    // The hall's hook: the tab's dot, then the soul's flight.
    if (clsActivityPage* hall = clsActivityPage::running()) {
        hall->remindGatherSour();
        if (clsGatherSourSubPage* tab = gatherSourSubPage()) {
            tab->gotResult(message.result());
        }
    }
}

void onExpel(const ExpelResponse& message) {
    // Comes before the error test, so a refused start does not keep the next one blocked.
    expelRequest().answered();
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    auto battle = std::make_shared<clsPvDBattle>();
    if (message.has_battletype()) {
        battle->setBattleType(message.battletype());
    }
    const BattlePlayer player = battlePlayerOf(g_User);
    // The callback borrows message, battle and player by reference, so it has to run before this
    // handler returns.
    startBattleScene<clsBattlescenePVE>(battle, [&](clsBattle&) {
        battle->C_init(message.checkpointid(), static_cast<double>(message.randomseed()), player);
    });
}

// The damage result is built by the battle scene; an error ends the await without one, and the
// scene offers its exit.
void onExpelCheck(const ExpelCheckResponse& message) {
    if (message.errorid() != 0) {
        showTips(message.errorid());
    } else if (auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene())) {
        deliverBattleResult(*scene, message);
    }
    // Comes last, so the scene already has the result when the waiter goes on.
    g_eventResponse.resume("ExpelCheckResponse", &message);
}

} // namespace

void registerActivityTrialsPages() {
    registerActivitySubPage(ActivitySubPage::GatherSour,
                            [] { return std::make_shared<clsGatherSourSubPage>(); });
    registerActivitySubPage(ActivitySubPage::ExpelPiXiu,
                            [] { return std::make_shared<clsExpelPiXiuSubPage>(); });
    registerActivitySubPage(ActivitySubPage::GainTreasureExp,
                            [] { return std::make_shared<clsGainTreasureExpSubPage>(); });
    registerActivitySubPage(ActivitySubPage::GainExpDan,
                            [] { return std::make_shared<clsGainExpDanSubPage>(); });
    addTypedHandler<gatherSourResponse>(clsGatherSourSubPage::kAnswer, onGatherSour);
    addTypedHandler<ExpelResponse>("ExpelResponse", onExpel);
    addTypedHandler<ExpelCheckResponse>("ExpelCheckResponse", onExpelCheck);
}
