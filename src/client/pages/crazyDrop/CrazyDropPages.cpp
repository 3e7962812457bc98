/*
 * Turns the game's two server answers into page actions. The start answer opens a new game page,
 * while the reward answer goes to the page found under the game's tag. Both handlers first resume
 * the code that awaits the answer by name and then deal with the page.
 */
#include "client/pages/crazyDrop/CrazyDropPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/crazyDrop/CrazyDropPage.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"

#include <activity.pb.h>

namespace {

clsCrazyDropPage* openGame() {
    return dynamic_cast<clsCrazyDropPage*>(GetPageManager().getPage(kTagCrazyDropPage));
}

// An error opens no game; the tip's OK closes a game page still open.
void onCrazyDrop(const crazyDropResponse& message) {
    // Comes before the error check, so a refused start ends the pending request too.
    crazyDropRequestPending().answered();
    g_eventResponse.resume("crazyDropResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid(), [] {
            // Looked up when OK is tapped, not when the tip opens, because the page may be gone by
            // then.
            if (clsCrazyDropPage* page = openGame()) {
                page->destroy();
            }
        });
        return;
    }
    auto page = std::make_shared<clsCrazyDropPage>();
    page->show();
    page->onRecievedMsg(message);
    if (clsActivityPage* hall = clsActivityPage::running()) {
        hall->remindCrazyDrop();
    }
}

void onCrazyDropReward(const crazyDropRewardResponse& message) {
    // Resumed before the page is looked up, so a waiting caller gets the answer even when the game
    // page has already closed.
    const bool success = resumeAndCheck("crazyDropRewardResponse", message, message.errorid());
    clsCrazyDropPage* page = openGame();
    if (page == nullptr) {
        return;
    }
    if (success) {
        page->onRecievedResultMsg(message);
    } else {
        page->onReportRefused();
    }
}

} // namespace

clsPendingRequest& crazyDropRequestPending() {
    static clsPendingRequest request{"crazyDropRequest", "crazyDropResponse"};
    return request;
}

void registerCrazyDropPages() {
    addTypedHandler<crazyDropResponse>("crazyDropResponse", onCrazyDrop);
    addTypedHandler<crazyDropRewardResponse>("crazyDropRewardResponse", onCrazyDropReward);
}
