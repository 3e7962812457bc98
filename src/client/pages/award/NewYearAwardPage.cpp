/*
 * Supplies the day list with the festival series, taking the claimed count and today's flag from
 * g_User, where missing values read as 0 and false. Unlike a sliding list, it shows the same days
 * whatever the count, and the frame's preview never lapses. Before a claim is sent, the current
 * time is compared with the festival window of the current server.
 */
#include "client/pages/award/NewYearAwardPage.h"

#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/NewYear.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"

#include <other.pb.h>

clsNewYearAwardPage::clsNewYearAwardPage() : clsDayAwardPage(kLayout, kTagNewYearAwardPage, kPreviewHero) {
    redraw();
}

int clsNewYearAwardPage::claimedDays() const {
    return g_User.newYearAwardCount.value_or(0);
}

bool clsNewYearAwardPage::claimedToday() const {
    return g_User.isGetNewYearRewardToday.value_or(false);
}

std::vector<int> clsNewYearAwardPage::shownDays(int /*claimed*/) const {
    std::vector<int> days;
    for (int day = 1; day <= kDays; ++day) {
        // Days are listed without looking up their awards, so the list keeps its full length even
        // where an award is missing.
        days.push_back(day);
    }
    return days;
}

std::optional<LootList> clsNewYearAwardPage::dayAward(int day) const {
    return ch_getNewyearAward(day);
}

bool clsNewYearAwardPage::framePreviews(int /*claimed*/) const {
    return true;
}

std::string clsNewYearAwardPage::frameTexture(int /*claimed*/) const {
    return {};
}

void clsNewYearAwardPage::sendClaim() const {
    const EventWindow window = ch_getNewyearTime(currentServerId());
    const double now = getClientTime();
    // A window date that gives no time falls back to now, and since both comparisons are strict,
    // neither then holds. With an end of 1000, a claim at 1000 passes this test and one at 1001
    // meets it.
    if (checkSendMsgCondition(now > localSeconds(window.end).value_or(now))) {
        showTips(kTipEnded);
        return;
    }
    if (checkSendMsgCondition(now < localSeconds(window.start).value_or(now))) {
        showTips(kTipNotStarted);
        return;
    }
    sendMsg("newYearAwardRequest", newYearAwardRequest{}, "newYearAwardResponse");
}
