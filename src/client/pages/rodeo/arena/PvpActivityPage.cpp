/*
 * Draws the arena list from the server's pushes and sends the player's challenges. Entering the
 * scene asks for the list; the push comes back through updatePvpRank, which sorts a copy, rebuilds
 * the rows and then refreshes the player's numbers. A one-second clock and the list share
 * timeLabel_, a plain pointer into the own row, so it has to be cleared whenever the rows are
 * dropped. Nothing here lowers the free attempts after a challenge, as the counts are read from
 * g_User.
 */
#include "client/pages/rodeo/arena/PvpActivityPage.h"

#include "CH/ch_price/PurchaseLimits.h"
#include "CH/ch_pvpRankReward/PvpRankReward.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/PageManager.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <other.pb.h>
#include <rank.pb.h>

namespace {

constexpr TipId kTipNoReports = 400012;
constexpr TipId kTipNoMoreAttempts = 30100;
constexpr TipId kTipBuyAttempt = 25000;
// The countdown's target on the current day, written into the local time in awardTime.
constexpr int kEndHour = 23, kEndMinute = 59, kEndSecond = 59;

void askForRankBattle(std::int64_t target) {
    rankBattleRequest request;
    request.set_target(target);
    sendMsg("rankBattleRequest", request, "rankBattleResponse");
}

// Both ids must be known for a match. While the player's own id is missing, each row is drawn as a
// rival's.
bool isOwn(const RankEntryMsg& entry) {
    return entry.has_playerid() && g_User.playerid && entry.playerid() == *g_User.playerid;
}

} // namespace

clsPvpActivityPage::clsPvpActivityPage() : clsBasePage(kLayout, false) {
    setTag(kTagActivityPvPPage);
    bindButtons();
    remindPvpRecord();
    FirstContent = {ContentEntry(getwidget(ui_.get(), "img_biaoti"))};
    ShowContent = {ContentEntry(getwidget(ui_.get(), kInfo))};
}

clsPvpActivityPage* clsPvpActivityPage::running() {
    clsRodeoActionPage* hub = clsRodeoActionPage::running();
    return hub != nullptr ? hub->tabPageAs<clsPvpActivityPage>(kActivityPVP) : nullptr;
}

void clsPvpActivityPage::bindButtons() {
    engine::Node* info = getwidget(ui_.get(), kInfo);
    if (auto* reports = getwidget<ui::Button>(info, "btn_zhanbao")) {
        addButtonEvent(*reports, [](ui::Widget&) {
            // A record that never arrived and an empty one are treated alike: a tip in place of an
            // empty report page.
            if (!g_User.PvPBattleRecord || g_User.PvPBattleRecord->empty()) {
                showTips(kTipNoReports);
                return;
            }
            GetPageManager().showTagPage(kTagPvpReportPage);
        });
    }
    if (auto* rewards = getwidget<ui::Button>(info, "btn_jiangli")) {
        addButtonEvent(*rewards, [](ui::Widget&) { GetPageManager().showTagPage(kTagPvpAwardPage); });
    }
    if (auto* shop = getwidget<ui::Button>(info, "btn_shangdian")) {
        // The shop's show removes the hub, this page with it: nothing runs after it here.
        addButtonEvent(*shop, [](ui::Widget&) {
            if (checkFunctionOpenned(Enum_Function::PrestigeStore)) {
                GetPageManager().showFunctionPage(FunctionPage::PrestigeStore);
            }
        });
    }
}

// The clock is bound to the page, which only the hub's hold on it keeps alive: it starts when
// the page first enters. Every entrance asks for the list while isSendMsg holds.
void clsPvpActivityPage::onEnter() {
    clsBasePage::onEnter();
    // An empty handle means that no clock runs, so entering again without a cleanup does not start
    // a second one.
    if (scheduleID_ == engine::EntryHandle{}) {
        scheduleID_ = schedule([this](double) { awardTime(); }, 1);
    }
    if (isSendMsg_) {
        sendMsg("battleRankRequest", battleRankRequest());
    }
}

void clsPvpActivityPage::onCleanup() {
    // The handle is emptied as it is handed over, which lets a later onEnter start the clock
    // again.
    unschedule(std::exchange(scheduleID_, engine::EntryHandle{}));
    timeLabel_ = nullptr;
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}

void clsPvpActivityPage::updatePvpRank(const RankList& list) {
    // initView sorts in place, and the pushed list is const and may go to other views, so the page
    // works on a copy.
    RankList sorted = list;
    initView(sorted);
    initBaseInfo();
}

void clsPvpActivityPage::initBaseInfo() {
    engine::Node* info = getwidget(ui_.get(), kInfo);
    setNumberValue(info, "lba_shengwang", static_cast<double>(g_User.prestige.value_or(0)));
    setNumberValue(info, "lba_cishu", g_User.freeRankBattleCount.value_or(0));
}

void clsPvpActivityPage::initView(RankList& list) {
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {"pnl_caozuoqu", kList});
    if (view == nullptr) {
        return;
    }
    // The rows go with the old list: no clock may write into a label of one of them.
    timeLabel_ = nullptr;
    // Worst place first: ranks 1, 3, 2 become 3, 2, 1. placeRows walks the rows backwards and
    // relies on this order.
    std::ranges::stable_sort(list, std::greater{}, &RankEntryMsg::rank);
    view->innerContainer().removeAllChildren();
    std::vector<ui::WidgetPtr> rows;
    for (const RankEntryMsg& entry : list) {
        ui::WidgetPtr row = createwidget(kRowLayout);
        if (!row) {
            continue;
        }
        fillRow(*row, entry);
        rows.push_back(row);
    }
    placeRows(rows);
    // Writes the time at once; otherwise the new own row would show 00:00:00 until the clock's
    // next tick.
    awardTime();
}

// One layout serves both kinds of row. The own row loses its challenge button and gains the
// countdown and the name colour; a rival's row hides the countdown and its caption instead. The
// own row is also where the place in the info panel comes from, so a list without it leaves the
// old place standing.
void clsPvpActivityPage::fillRow(ui::Widget& row, const RankEntryMsg& entry) {
    setLabelText(&row, {"img_ditu", "lbt_name"}, entry.playername(), false);
    setNumberValue(&row, "lba_mingci", entry.rank());
    setNumberValue(&row, {"img_ditu", "img_lv", "lba_lv"}, entry.level());
    const PvpBaseAward award = ch_PvpBaseAward(entry.rank());
    engine::Node* rewards = getwidget(&row, "pnl_jiangli");
    setNumberValueOther(rewards, "lba_yinliang", award.gold);
    setNumberValueOther(rewards, "lba_shengwang", award.prestige);
    const bool own = isOwn(entry);
    const std::optional<int> role = entry.has_role() ? std::optional<int>(entry.role()) : std::nullopt;
    if (own) {
        setNumberValue(ui_.get(), {kInfo, "lba_paiming"}, entry.rank());
        setWidgetVisible(&row, "btn_tiaozhan", false);
        // The label belongs to the row, so this pointer is good only as long as the row stays in
        // the list.
        timeLabel_ = getwidget<ui::TextLabel>(&row, "lbt_daojishi");
        setLabelText(&row, "lbt_daojishi", "00:00:00", false);
        setWidgetColor(&row, {"img_ditu", "lbt_name"}, kOwnNameColor);
    } else {
        setWidgetVisible(&row, "lbt_wenzi", false);
        setWidgetVisible(&row, "lbt_daojishi", false);
        if (auto* button = getwidget<ui::Button>(&row, "btn_tiaozhan")) {
            // The id is copied into the handler, since the entry belongs to a list that is gone
            // when the button is tapped.
            addButtonEvent(*button, [this, target = entry.playerid()](ui::Widget&) { challenge(target); });
        }
    }
    if (auto* icon = getwidget<ui::Widget>(&row, "img_icon")) {
        // The player's own picture has a fixed file name, while a rival's carries the id: player
        // 42 has icon42.jpg.
        loadStoredIcon(own ? "icon.jpg" : "icon" + std::to_string(entry.playerid()) + ".jpg", *icon, role);
        icon->setTouchEnabled(true);
        // Without an id there is nobody to ask about, and the own picture opens no player query.
        if (entry.has_playerid() && !own) {
            addTouchEndEvent(*icon, [id = entry.playerid()](ui::Widget&) {
                queryPlayerRequest request;
                request.set_playerid(id);
                sendMsg("queryPlayerRequest", request, "queryPlayerResponse");
            });
        }
    }
}

// The rows come sorted from the worst place; the last made stands at the top, so the best place
// leads. Each slides in from the right, 0.1 s after the one above.
void clsPvpActivityPage::placeRows(const std::vector<ui::WidgetPtr>& rows) {
    // Called from initView after it has found this same list, so the pointer is not tested again.
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {"pnl_caozuoqu", kList});
    const engine::Size shown = view->contentSize();
    double total = 0;
    for (const ui::WidgetPtr& row : rows) {
        total += row->contentSize().height + kRowGap;
    }
    // The inner area is never smaller than the view, which keeps a short list at the top. With two
    // rows of 100 in a view of 400, total is 206 and inner stays 400; the tops are then 395 and
    // 292.
    const double inner = std::max(shown.height, total);
    view->setInnerContainerSize({shown.width, inner});
    double top = inner - kFirstRowGap;
    int placed = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        ui::Widget& each = **row;
        const double x = (shown.width - each.contentSize().width) / 2;
        each.setAnchorPoint({0, 1});
        // Starts one row width right of its final place: in a view of 600, a row of 560 begins at
        // 580 and slides to 20.
        each.setPosition(x + each.contentSize().width, top);
        view->innerContainer().addChild(*row);
        each.runAction(engine::sequence(engine::delayTime(kSlideStagger * placed++),
                                        engine::easeBackOut(engine::moveTo(kSlideSeconds, {x, top}))));
        top -= each.contentSize().height + kRowGap;
    }
    view->jumpToTop();
}

// The checks run from free to costly. The own id is refused first, a free attempt is used without
// asking, and only then does the purchase limit decide between a refusal and an offer.
void clsPvpActivityPage::challenge(std::int64_t target) {
    if (checkSendMsgCondition(g_User.playerid && target == *g_User.playerid)) {
        showTips(50000);
        return;
    }
    if (g_User.freeRankBattleCount.value_or(0) > 0) {
        askForRankBattle(target);
        return;
    }
    const int bought = g_User.buyPvpCount.value_or(0);
    // bought counts purchases already made, so with a limit of 5 a player who bought 4 is offered
    // the fifth, at the price ch_getBuyPvpCost gives for 4. At 5 the offer ends.
    if (ch_getPvpMaxCount(g_User.vip.value_or(0)) <= bought) {
        showTips(kTipNoMoreAttempts);
        return;
    }
    const int cost = ch_getBuyPvpCost(bought);
    showTips(
        {kTipBuyAttempt, bought + 1, cost},
        [target, cost] {
            // Gems are compared on confirming, as they may have changed while the question stood
            // open. The handler holds the target and the quoted cost but not the page, so it can
            // outlive it.
            if (checkSendMsgCondition(g_User.gem.value_or(0) < cost)) {
                showTips(kTipGemShortage);
                return;
            }
            askForRankBattle(target);
        },
        [] {});
}

// At 22:00:00 the time left is 7199 seconds. The text is returned even when there is no own row to
// write it into.
std::string clsPvpActivityPage::awardTime() {
    const double now = host::calendarTime();
    std::tm end = host::localTime(now);
    end.tm_hour = kEndHour;
    end.tm_min = kEndMinute;
    end.tm_sec = kEndSecond;
    // The copied flag describes the present moment; -1 leaves daylight saving open, since the
    // clocks may change before the end of the day.
    end.tm_isdst = -1;
    // A time that cannot be converted counts as now and gives 0. The lower bound also covers the
    // fraction of a second after 23:59:59, when the difference is negative.
    const double left = std::max(0.0, host::fromLocalTime(end).value_or(now) - now);
    const std::string text = countdownText(left);
    if (timeLabel_ != nullptr) {
        setLabelText(timeLabel_, {}, text, false);
    }
    return text;
}

void clsPvpActivityPage::remindPvpRecord() {
    auto* button = getwidget(ui_.get(), {kInfo, "btn_zhanbao"});
    if (button == nullptr) {
        return;
    }
    // The dot follows the record both ways, so it also goes once the reports have been seen.
    if (g_User.remindPvpRecord()) {
        addRemindImg(button);
    } else {
        button->removeChildByTag(kRemindImgTag);
    }
}
