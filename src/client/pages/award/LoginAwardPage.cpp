/*
 * Supplies the day list with the sign-in series, taking the count and today's flag from g_User,
 * where a missing value reads as no days claimed and not claimed today. The claim request carries
 * no day number.
 */
#include "client/pages/award/LoginAwardPage.h"

#include "CH/ch_activity/LoginAward.h"
#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "common/logic/define/Tags.h"

#include <algorithm>

#include <other.pb.h>

clsLoginAwardPage::clsLoginAwardPage() : clsDayAwardPage(kLayout, kTagLoginAwardPage, kPreviewHero) {
    redraw();
}

int clsLoginAwardPage::claimedDays() const {
    return g_User.loginAwardCount.value_or(0);
}

bool clsLoginAwardPage::claimedToday() const {
    return g_User.isGetLoginRewardToday.value_or(false);
}

std::vector<int> clsLoginAwardPage::shownDays(int claimed) const {
    std::vector<int> days;
    // The window starts at the last claimed day, or at day 1 when nothing is claimed: counts 0 and
    // 1 both give days 1 to 7, and count 5 gives days 5 to 11. Days without an award are dropped,
    // so the list shortens at the end of the series.
    const int first = std::max(claimed - 1, 0) + 1;
    for (int day = first; day < first + kShownDays; ++day) {
        if (ch_getLoginAward(day)) {
            days.push_back(day);
        }
    }
    return days;
}

std::optional<LootList> clsLoginAwardPage::dayAward(int day) const {
    return ch_getLoginAward(day);
}

bool clsLoginAwardPage::framePreviews(int claimed) const {
    // The limit is inclusive: a count of 7 still previews, and a count of 8 switches to the later
    // frame.
    return claimed <= kLastPreviewDay;
}

std::string clsLoginAwardPage::frameTexture(int claimed) const {
    return framePreviews(claimed) ? kFirstWeekFrame : kLaterFrame;
}

void clsLoginAwardPage::sendClaim() const {
    sendMsg("loginAwardRequest", loginAwardRequest{}, "loginAwardResponse");
}
