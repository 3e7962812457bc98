/*
 * Shows the reward tiers of the current server's top-up event, comparing the accumulated amount
 * and the exchange records in g_User with each tier. The server id and the window are fixed at
 * construction and used for the dates, the countdown and the claims. A tap on a claimable stamp
 * remembers the tier and sends the request; update then rebuilds the rows from the record and
 * shows that tier's awards. The countdown is scheduled on entering and removed at cleanup.
 */
#include "client/pages/award/RechargeLimitTimePage.h"

#include "CH/ch_activity/EventWindows.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/award/AwardRows.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Armature.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

#include <other.pb.h>

namespace {

constexpr double kStampPulse = 0.8;
constexpr double kStampPulseSeconds = 0.6;
constexpr int kButtonEffectZOrder = -1;

// A tier counts as claimed only if a record has its id and its exchange flag set; a record with
// the flag unset leaves it claimable, and so does a missing record list.
bool isClaimed(int tierId) {
    if (!g_User.rechargeExchangeRecord) {
        return false;
    }
    return std::ranges::any_of(*g_User.rechargeExchangeRecord, [tierId](const RechargeExchange& record) {
        return record.id == tierId && record.exchange;
    });
}

} // namespace

// The window is looked up with serverId_, so serverId_ must stay declared before window_: members
// are initialised in the order of their declaration.
clsRechargeLimitTimePage::clsRechargeLimitTimePage()
    : clsAwardPopup(kLayout, kTagRechargeLimitTimePage, kZOrder, Card{{kCard}}), serverId_(currentServerId()),
      window_(ch_getRechargeActivityTime(serverId_)) {
    setLabelText(ui_.get(), {kCard, "lbt_time"}, windowText(window_), false);
    if (ui::Button* topUp = addButtonStyleAndEvent(ui_.get(), {kCard, "btn_chongzhi"}, [](ui::Widget&) {
            GetPageManager().showTagPage(kTagRechargePage);
        })) {
        if (engine::ArmaturePtr effect = addArmature(kButtonEffect)) {
            effect->playByIndex(0);
            effect->setPosition(topUp->contentSize().width / 2, topUp->contentSize().height / 2);
            // The negative z-order draws the effect behind the button's own picture.
            topUp->addChild(effect, kButtonEffectZOrder);
        }
    }
    buildTiers();
}

std::string clsRechargeLimitTimePage::windowText(const EventWindow& window) {
    char text[64];
    // Months and days are padded to two digits, as in 2030.03.05--2030.03.12. The text is cut to
    // the buffer if it would not fit.
    std::snprintf(text, sizeof text, "%d.%02d.%02d--%d.%02d.%02d", window.start.year, window.start.month,
                  window.start.day, window.end.year, window.end.month, window.end.day);
    return text;
}

void clsRechargeLimitTimePage::onEnter() {
    clsAwardPopup::onEnter();
    // Bound to the page, so it needs the page in a tree; once for the page's life.
    if (countdown_ == 0) {
        countdown_ = schedule([this](double) { showLeftTime(); }, kCountdownSeconds);
    }
}

void clsRechargeLimitTimePage::showLeftTime() {
    // An end date that gives no time counts as 0, which lies before the current time, so the
    // countdown then shows zero, as it does once the event is over. An end 60 seconds ahead gives
    // 60.
    const double end = localSeconds(window_.end).value_or(0);
    setLabelText(ui_.get(), {kCard, "lbt_leftTime"}, countdownText(std::max(0.0, end - getClientTime())),
                 false);
}

void clsRechargeLimitTimePage::buildTiers() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kCard, "slv_list"});
    if (list == nullptr) {
        return;
    }
    clearList(*list);
    // A missing amount counts as 0, and the one value read here serves every row of this rebuild.
    const std::int64_t accumulated = g_User.currentRechargeAccumulate.value_or(0);
    std::vector<ui::WidgetPtr> rows;
    for (const RechargeTier& tier : ch_getRechargeActivityInfo(serverId_)) {
        if (ui::WidgetPtr row = buildTier(tier, accumulated)) {
            rows.push_back(std::move(row));
        }
    }
    stackRowsFromTop(*list, rows);
}

ui::WidgetPtr clsRechargeLimitTimePage::buildTier(const RechargeTier& tier, std::int64_t accumulated) {
    ui::WidgetPtr row = createwidget(kRowLayout);
    if (!row) {
        return nullptr;
    }
    fillAwardSlots(*row, "img_icon", tier.award);
    // The amount is not capped at the tier's goal, so 150 gathered towards 100 reads 150/100.
    setLabelText(row.get(), {"lbt_num"}, std::to_string(accumulated) + "/" + std::to_string(tier.accumulate),
                 false);
    const bool reached = accumulated >= tier.accumulate;
    const bool claimed = isClaimed(tier.id);
    setWidgetVisible(row.get(), {"img_yilingqu"}, reached && claimed);
    if (auto* stamp = getwidget<ui::Widget>(row.get(), {"img_kelingqu"})) {
        // The two stamps exclude each other, and a tier not yet reached shows neither. The pulse
        // and the tap handler are set up even on a hidden stamp, so the handler checks visibility
        // before it claims.
        stamp->setVisible(reached && !claimed);
        pulseForever(*stamp, kStampPulse, kStampPulseSeconds);
        const int id = tier.id;
        addTouchEndEvent(*stamp, [this, id](ui::Widget& tapped) {
            if (tapped.isVisible()) {
                claim(id);
            }
        });
    }
    return row;
}

void clsRechargeLimitTimePage::claim(int tierId) {
    // The tier is kept because update is given no id; it looks the awards up again from this
    // value.
    claimedTier_ = tierId;
    rechargeLimitTimeRequest request;
    request.set_id(tierId);
    request.set_serverid(serverId_);
    sendMsg("rechargeLimitTimeRequest", request, "rechargeLimitTimeResponse");
}

void clsRechargeLimitTimePage::update() {
    buildTiers();
    // With no claim made from this page, an update only redraws the tiers.
    if (!claimedTier_) {
        return;
    }
    if (std::optional<RechargeTier> tier = ch_getRechargeActivityAward(*claimedTier_, serverId_)) {
        awardShowForTable(tier->award);
    }
}

void clsRechargeLimitTimePage::onCleanup() {
    // The countdown's callback uses this page, so it is removed before the base cleanup runs.
    unschedule(countdown_);
    clsAwardPopup::onCleanup();
}
