/*
 * Connects the free-stamina, catch-the-treasure and roulette tabs to the hall and passes two of
 * their answers on to the open tab. registerActivityGamesPages() hands the hall a factory for each
 * tab and registers the two handlers. A handler first closes its request, then drops a refusal,
 * and only then looks for the running hall and its tab, either of which may be absent.
 */
#include "client/pages/activityGames/ActivityGamesPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/pages/activityGames/CrazyDropSubPage.h"
#include "client/pages/activityGames/FreeStaminaSubPage.h"
#include "client/pages/activityGames/RoundRewardSubPage.h"

#include <memory>

#include <activity.pb.h>

namespace {

void onFreeStamina(const getFreeStaminaResponse& message) {
    // Comes before the error check, so that a refusal also ends the pending state and the player
    // can tap again.
    freeStaminaRequest().answered();
    if (!isServerSuccess(message.errorid())) {
        return;
    }
    clsActivityPage* hall = clsActivityPage::running();
    if (auto* tab = hall != nullptr ? hall->subPageAs<clsFreeStaminaSubPage>(ActivitySubPage::FreeStamina)
                                    : nullptr) {
        tab->ate();
    }
}

void onRoundReward(const roundRewardResponse& message) {
    if (!resumeAndCheck(kRoundRewardAnswer, message, message.errorid())) {
        return;
    }
    // The hall's hook: the tab's dot, then the spin.
    clsActivityPage* hall = clsActivityPage::running();
    if (hall == nullptr) {
        return;
    }
    // The dot belongs to the hall, so it is refreshed even when the roulette tab is not there to
    // spin.
    hall->remindRoundReward();
    if (auto* tab = hall->subPageAs<clsRoundRewardSubPage>(ActivitySubPage::RoundReward)) {
        tab->start(message.index());
    }
}

} // namespace

clsPendingRequest& freeStaminaRequest() {
    // One object lives for the whole run, so the tap that sends and the handler that calls
    // answered() share the same pending state.
    static clsPendingRequest request{"getFreeStamina", "getFreeStaminaResponse"};
    return request;
}

void registerActivityGamesPages() {
    registerActivitySubPage(ActivitySubPage::FreeStamina,
                            [] { return std::make_shared<clsFreeStaminaSubPage>(); });
    registerActivitySubPage(ActivitySubPage::CrazyDrop,
                            [] { return std::make_shared<clsCrazyDropSubPage>(); });
    registerActivitySubPage(ActivitySubPage::RoundReward,
                            [] { return std::make_shared<clsRoundRewardSubPage>(); });
    addTypedHandler<getFreeStaminaResponse>("getFreeStaminaResponse", onFreeStamina);
    addTypedHandler<roundRewardResponse>(kRoundRewardAnswer, onRoundReward);
}
