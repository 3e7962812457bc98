/*
 * Draws the raid tab from g_User: the target list, the raids used and the end times of two clocks.
 * The constructor wires the buttons and draws everything once; after that update() redraws the
 * targets, and a one-second schedule redraws the clocks through timeTick. The buttons change no
 * local state: a raid or a confirmed refresh only sends a request, so the view follows g_User when
 * it is next drawn.
 */
#include "client/pages/mine/MineRobPage.h"

#include "CH/ch_activity/Mine.h"
#include "client/SendMsg.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr TipId kTipRefreshConfirm = 400021;
constexpr TipId kTipGemsShort = 100000;

// The 0 is literal, so this fits single digits only: 3 gives pnl_player03, but 10 would give
// pnl_player010.
std::string panelName(int n) {
    return "pnl_player0" + std::to_string(n);
}

// Rounds the time left up and stops at zero. With an end of 1000, a client time of 940.2 gives 60
// and a time of 1003 gives 0. Rounding up keeps the clock above zero until the end is really
// reached; an absent end counts as zero.
std::string clockUntil(std::optional<std::int64_t> end) {
    const double left = end ? std::max(std::ceil(static_cast<double>(*end) - getClientTime()), 0.0) : 0.0;
    return countdownText(left);
}

} // namespace

clsMineRobPage::clsMineRobPage() : clsBasePage(kLayout) {
    addButtonStyleAndEvent(ui_.get(), "btn_lingmai", [](ui::Widget&) {
        if (clsRodeoActionPage* hub = clsRodeoActionPage::running()) {
            hub->showAction(kActivityMine);
        }
    });
    addButtonStyleAndEvent(ui_.get(), {"pnl_content", "btn_shuaxin"}, [this](ui::Widget&) { refresh(); });
    // n is captured by value, so each button keeps its own panel number, counted from 1 like the
    // widget names.
    for (int n = 1; n <= kPanels; ++n) {
        addButtonStyleAndEvent(ui_.get(), {"pnl_content", panelName(n), "btn_lueduo"},
                               [this, n](ui::Widget&) { rob(n); });
    }
    ShowContent = {ContentEntry{getwidget(ui_.get(), "pnl_cishu"), getwidget(ui_.get(), "btn_lingmai")},
                   ContentEntry(getwidget(ui_.get(), "pnl_content")),
                   ContentEntry(getwidget(ui_.get(), "img_biaoti"))};
    updateRobView(g_User.mineTargetList ? &*g_User.mineTargetList : nullptr);
    timeTick();
    setTag(kTagActivityMineRobPage);
}

void clsMineRobPage::update() {
    updateRobView(g_User.mineTargetList ? &*g_User.mineTargetList : nullptr);
}

void clsMineRobPage::updateRobView(const std::vector<MineTargetMsg>* targets) {
    if (targets == nullptr) {
        // Without a list nothing is touched, not even the raid count and the refresh price.
        return;
    }
    setNumberValue(ui_.get(), {"pnl_cishu", "lba_cishu"},
                   std::to_string(g_User.mineRobTimes.value_or(0)) + "/" +
                       std::to_string(VAR_MINE_ROB_TIMES));
    setNumberValue(ui_.get(), {"pnl_content", "lba_yuanbao"}, std::to_string(VAR_MINE_ROB_REFRESH_COST));
    for (int n = 1; n <= kPanels; ++n) {
        // With two targets panel 3 is hidden; targets beyond kPanels are not drawn.
        const bool listed = n <= std::ssize(*targets);
        setWidgetVisible(ui_.get(), {"pnl_content", panelName(n)}, listed);
        if (!listed) {
            continue;
        }
        const MineTargetMsg& target = (*targets)[static_cast<std::size_t>(n - 1)];
        engine::Node* panel = getwidget(ui_.get(), {"pnl_content", panelName(n)});
        if (auto* portrait = getwidget<ui::Widget>(panel, "img_player")) {
            // The same file name that otherAvatarFile builds for the player card. The role is
            // handed on only when the server sent one.
            loadStoredIcon("icon" + std::to_string(target.playerid()) + ".jpg", *portrait,
                           target.has_role() ? std::optional<int>(target.role()) : std::nullopt);
        }
        setLabelText(panel, "lbt_name", target.name(), false);
        setNumberValue(panel, "lba_dengji", std::to_string(target.level()));
        setNumberValue(panel, "lba_yinliang", std::to_string(ch_getMineRobGain(target.goldoutput())));
        setNumberValue(panel, "lba_lingyu", std::to_string(ch_getMineRobGain(target.rockoutput())));
    }
}

void clsMineRobPage::timeTick() {
    const std::string robClock = clockUntil(g_User.mineRobCD);
    setNumberValue(ui_.get(), {"pnl_cishu", "lba_time"}, robClock);
    // Compared as text with the zero clock, so the label and its caption disappear exactly when
    // the clock would read zero. The refresh clock below stays visible at zero.
    const bool waiting = robClock != countdownText(0);
    setWidgetVisible(ui_.get(), {"pnl_cishu", "lba_time"}, waiting);
    setWidgetVisible(ui_.get(), {"pnl_cishu", "img_wenzi_shijian"}, waiting);
    setNumberValue(ui_.get(), {"pnl_content", "lba_time"}, clockUntil(g_User.mineRobRefreshCD));
}

// The server decides whether a raid may go: the page sends it for any listed target.
void clsMineRobPage::rob(int panel) {
    // The list is read again at the tap and may be shorter than when the panels were drawn, so the
    // bound is tested before panel - 1 is used as an index.
    if (!g_User.mineTargetList || panel > std::ssize(*g_User.mineTargetList)) {
        return;
    }
    mineRobRequest request;
    request.set_playerid((*g_User.mineTargetList)[static_cast<std::size_t>(panel - 1)].playerid());
    sendMsg("mineRobRequest", request, "mineRobResponse");
}

void clsMineRobPage::refresh() {
    // An unset gem count is read as 0. The gems are tested before the question is asked and not
    // again when it is confirmed.
    if (g_User.gem.value_or(0) < VAR_MINE_ROB_REFRESH_COST) {
        showTips(kTipGemsShort);
        return;
    }
    showTips(
        {kTipRefreshConfirm, VAR_MINE_ROB_REFRESH_COST},
        [] {
            refreshMineRobRequest request;
            request.set_refreshtype(static_cast<int>(Enum_refreshMineType::useGem));
            sendMsg("refreshMineRobRequest", request, "refreshMineRobResponse");
        },
        [] {});
}

// The one-second clock runs from the first entry (an entry only ticks on the stage) to the
// clean-up.
void clsMineRobPage::onEnter() {
    clsBasePage::onEnter();
    // An empty handle means that no clock runs; entering again keeps the running one instead of
    // adding a second.
    if (scheduleID == engine::EntryHandle{}) {
        scheduleID = schedule([this](double) { timeTick(); }, 1);
    }
    // Draws the clocks at once, without waiting for the next tick.
    timeTick();
}

void clsMineRobPage::onCleanup() {
    // The handle is emptied as the clock stops, so a later onEnter would start a new one.
    unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
