#include "client/pages/activityGames/ActivityGamesPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/pages/activityGames/FreeStaminaSubPage.h"
#include "client/pages/activityGames/RoundRewardSubPage.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"

#include <activity.pb.h>

namespace {

// The hall's tab page of that tag when the hall is open and the tab was made.
template <class Page>
Page* hallTab(int tag) {
    clsBasePage* hall = GetPageManager().getPage(kTagActivityPage);
    engine::Node* content = hall != nullptr ? getwidget(&hall->uiRoot(), "pnl_content") : nullptr;
    return content != nullptr ? dynamic_cast<Page*>(content->childByTag(tag)) : nullptr;
}

void onFreeStamina(const getFreeStaminaResponse& message) {
    freeStaminaRequest().answered();
    if (!isServerSuccess(message.errorid())) {
        return;
    }
    if (auto* tab = hallTab<clsFreeStaminaSubPage>(kTagActivityFreeStaminaPage)) {
        tab->ate();
    }
}

void onRoundReward(const roundRewardResponse& message) {
    if (!resumeAndCheck(kRoundRewardAnswer, message, message.errorid())) {
        return;
    }
    if (auto* tab = hallTab<clsRoundRewardSubPage>(kTagActivityRoundRewardPage)) {
        tab->start(message.index());
    }
}

} // namespace

clsPendingRequest& freeStaminaRequest() {
    static clsPendingRequest request{"getFreeStamina", "getFreeStaminaResponse"};
    return request;
}

void registerActivityGamesPages() {
    addTypedHandler<getFreeStaminaResponse>("getFreeStaminaResponse", onFreeStamina);
    addTypedHandler<roundRewardResponse>(kRoundRewardAnswer, onRoundReward);
}
