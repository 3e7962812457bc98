/*
 * Offers the next catch-the-treasure game and shows what it will cost. The constructor and each
 * tick call update(), which redraws everything from the player record and the client clock.
 * startGame() reads the same record again when the button is pressed, and either asks for consent
 * to buy or sends the request directly.
 */
#include "client/pages/activityGames/CrazyDropSubPage.h"

#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_activity/CrazyDrop.h"
#include "client/SendMsg.h"
#include "client/pages/crazyDrop/CrazyDropPages.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <activity.pb.h>

namespace {

// crazyDropCD is the moment the wait ends, not its length: an end at 1000 with the clock at 940
// leaves 60. A past or missing end gives 0, which the callers read as ready.
std::int64_t coolDownLeft() {
    return std::max<std::int64_t>(g_User.crazyDropCD.value_or(0) - static_cast<std::int64_t>(getClientTime()),
                                  0);
}

// Hours are not wrapped into days: 3661 seconds give "01:01:01" and 90061 give "25:01:01".
std::string hoursText(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace

clsCrazyDropSubPage::clsCrazyDropSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityCrazyDropPage);
    addButtonStyleAndEvent(ui_.get(), "btn_kaishi", [this](ui::Widget&) { startGame(); });
    if (engine::Node* preview = getwidget(ui_.get(), kAwardPanel)) {
        oldScaleImg = preview->scale();
    }
    if (auto* preview = getwidget<ui::Button>(ui_.get(), kAwardButton)) {
        preview->setVisible(true);
        addButtonEvent(*preview, [this](ui::Widget&) {
            awardViewShow(getwidget(ui_.get(), kAwardPanel), ch_getActivityAwardShow("CrazyDrop"));
        });
    }
    setShowAwardTouch();
    update();
}

// A game is bought while the VIP level allows one and no free one is ready; the free game and
// every case with nothing to buy go unawaited, and the server answers those it refuses.
void clsCrazyDropSubPage::startGame() {
    const int played = g_User.crazyDropCount.value_or(0);
    const int bought = g_User.crazyDropGemCount.value_or(0);
    const bool coolingDown = coolDownLeft() > 0;
    // Comes out true when the cool-down runs or the free games are used up; only a free game that
    // is left and ready makes it false.
    const bool mustBuy = (coolingDown && played < VAR_CRAZYDROP_TIMES) || played >= VAR_CRAZYDROP_TIMES;
    if (bought < ch_crazyDropVipExtraBuyTimes(g_User.vip.value_or(0)) && mustBuy) {
        // The price goes by the games already bought, so the first one is priced at index 0. The
        // callback captures nothing of the page and can run after the tab is gone.
        showTips({22002, ch_crazyDropExtraBuyCost(bought)},
                 [] { sendMsg("crazyDropRequest", crazyDropRequest{}, kStartAnswer); });
        return;
    }
    crazyDropRequestPending().send(crazyDropRequest{});
}

void clsCrazyDropSubPage::update() {
    const std::int64_t left = coolDownLeft();
    const int played = g_User.crazyDropCount.value_or(0);
    const int bought = g_User.crazyDropGemCount.value_or(0);
    const bool freeLeft = played < VAR_CRAZYDROP_TIMES;
    setNumberValue(ui_.get(), "lba_time", hoursText(left));
    // The three notices exclude each other: the clock while a free game cools down, img_mianfei
    // when one is ready, and img_shiyongguang when none is left, even if a cool-down still runs.
    setWidgetVisible(ui_.get(), "lba_time", left != 0 && freeLeft);
    setWidgetVisible(ui_.get(), "img_leftTime", left != 0 && freeLeft);
    setWidgetVisible(ui_.get(), "img_mianfei", freeLeft && left == 0);
    setWidgetVisible(ui_.get(), "img_shiyongguang", !freeLeft);
    setNumberValue(ui_.get(), "lba_leftCount", VAR_CRAZYDROP_TIMES - played);
    setNumberValue(ui_.get(), "lba_buyCount", ch_crazyDropVipExtraBuyTimes(g_User.vip.value_or(0)) - bought);
    setNumberValue(ui_.get(), "lba_yuanbao", ch_crazyDropExtraBuyCost(bought));
}
