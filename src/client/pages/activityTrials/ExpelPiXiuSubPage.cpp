/*
 * Draws the two battles of the expel tab from one table and sends their starts. Each row pairs a
 * picture with its checkpoint, battle type and small functions that read the player's tries and
 * clock at the moment of the call, so the view and the checks before a start use the same data.
 * initView() sets what depends on the weekday and the tries; update() runs on each tick for the
 * countdown and calls initView() again once the local date has changed. A sent start stays pending
 * in the request shared through expelRequest().
 */
#include "client/pages/activityTrials/ExpelPiXiuSubPage.h"

#include "client/PendingRequest.h"
#include "client/Session.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/pages/activity/ActivityTabs.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <activity.pb.h>

namespace {

constexpr engine::Color3 kGrey{88, 88, 88};
constexpr engine::Color3 kFull{255, 255, 255};
constexpr int kSingleCheckpoint = 1001;
constexpr int kGroupCheckpoint = 1002;

struct Battle {
    const char* picture;
    int checkpoint;
    int battleType;
    std::optional<int> (*used)();
    // The moment the wait ends, in client-time seconds, not a duration. Empty is read as 0, which
    // means no wait.
    std::optional<std::int64_t> (*clock)();
    bool (*openOn)(int weekday);
};

const Battle kBattles[] = {
    {"img_dan", kSingleCheckpoint, VAR_EXPEL_DAN, [] { return g_User.expelDanCount; },
     [] { return g_User.expelDanCD; },
     [](int day) {
         // Days run from 1 to 7 with Sunday as 7, so odd gives 1, 3, 5 and 7.
         return day % 2 == 1;
     }},
    {"img_qun", kGroupCheckpoint, VAR_EXPEL_QUN, [] { return g_User.expelQunCount; },
     [] { return g_User.expelQunCD; },
     [](int day) {
         // Even gives 2, 4 and 6; 7 is added by hand, which opens both battles on Sunday.
         return day % 2 == 0 || day == 7;
     }},
};

std::tm localNow() {
    return host::localTime(std::floor(getClientTime()));
}

// Days counted in local time, so the view can tell when the date turns.
long localDay(const std::tm& now) {
    // The factor 400 exceeds the highest tm_yday (365), so two dates cannot share a value: 31
    // December 2023 gives 123 * 400 + 364 = 49564 and 1 January 2024 gives 49600. Compare for
    // equality only; a difference is not a number of days.
    return static_cast<long>(now.tm_year) * 400 + now.tm_yday;
}

std::string clockText(std::int64_t seconds) {
    char text[32];
    // 3725 seconds give "01:02:05". Hours are not wrapped into days, so 360000 seconds give
    // "100:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace

clsPendingRequest& expelRequest() {
    static clsPendingRequest request{"ExpelRequest", "ExpelResponse"};
    return request;
}

clsExpelPiXiuSubPage::clsExpelPiXiuSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityExpelPiXiuPage);
    for (const Battle& battle : kBattles) {
        if (auto* picture = getwidget<ui::Widget>(ui_.get(), battle.picture)) {
            // Capturing the row by reference is fine because kBattles lives as long as the
            // program.
            addTouchEndEvent(*picture,
                             [this, &battle](ui::Widget&) { start(battle.checkpoint, battle.battleType); });
        }
    }
    initView();
    update();
}

void clsExpelPiXiuSubPage::onEnter() {
    clsActivitySubPage::onEnter();
    initView();
}

// The pre-checks stand aside while the server decides; a start already sent, or one while a
// battle runs, goes nowhere.
void clsExpelPiXiuSubPage::start(int checkpoint, int battleType) {
    // Any checkpoint other than the single battle's is taken as the group battle.
    const Battle& battle = checkpoint == kSingleCheckpoint ? kBattles[0] : kBattles[1];
    if (checkSendMsgCondition(battle.used().value_or(0) >= VAR_EXPEL_COUNT)) {
        showTips(60010);
        return;
    }
    if (checkSendMsgCondition(battle.clock().value_or(0) > static_cast<std::int64_t>(getClientTime()))) {
        showTips(22003);
        return;
    }
    if (battleStartRefused()) {
        return;
    }
    ExpelRequest request;
    request.set_checkpointid(checkpoint);
    request.set_battletype(battleType);
    expelRequest().send(request);
}

void clsExpelPiXiuSubPage::initView() {
    const std::tm now = localNow();
    drawnDay_ = localDay(now);
    // tm_wday counts from 0 for Sunday, while the openOn tests expect 7 there, hence the table.
    const int today = weekDay[static_cast<std::size_t>(now.tm_wday)];
    for (const Battle& battle : kBattles) {
        engine::Node* picture = getwidget(ui_.get(), battle.picture);
        if (picture == nullptr) {
            continue;
        }
        const bool open = battle.openOn(today);
        picture->setColor(open ? kFull : kGrey);
        for (const char* label : {"lbt_shengyu", "lba_cishu", "lba_daojishi"}) {
            setWidgetVisible(picture, label, open);
        }
        if (open) {
            setNumberValue(picture, "lba_cishu", std::max(0, VAR_EXPEL_COUNT - battle.used().value_or(0)));
        }
    }
}

void clsExpelPiXiuSubPage::update() {
    // An empty drawnDay_ also counts as different and leads to a draw.
    if (drawnDay_ != localDay(localNow())) {
        initView();
    }
    const auto now = static_cast<std::int64_t>(getClientTime());
    for (const Battle& battle : kBattles) {
        engine::Node* picture = getwidget(ui_.get(), battle.picture);
        const std::int64_t left = std::max<std::int64_t>(battle.clock().value_or(0) - now, 0);
        // Once the tries are used up the countdown is hidden even if the clock still runs, as
        // there is no further try to wait for.
        const bool running = left > 0 && battle.used().value_or(0) < VAR_EXPEL_COUNT;
        setWidgetVisible(picture, "lba_daojishi", running);
        if (running) {
            setNumberValue(picture, "lba_daojishi", clockText(left));
        }
    }
}
