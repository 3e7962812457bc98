/*
 * Shows the player's mine from g_User and turns taps into requests or into other views. The
 * constructor wires the buttons, creates the effects and draws everything once; after that update
 * redraws the figures when data arrives, while a one-second timer runs gainTime for the countdown
 * and the effects. Both paths switch the same two panels by the period's end, speed-up while it
 * lies ahead and collecting afterwards, so their conditions must agree. Nothing here changes the
 * stored data: the requests go out and the page shows whatever g_User holds at the next redraw.
 */
#include "client/pages/mine/MinePage.h"

#include "CH/ch_activity/Mine.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <mine.pb.h>

namespace {

constexpr TipId kTipPeriodRunning = 400015;
constexpr TipId kTipPeriodEnded = 400016;
constexpr TipId kTipSpeedConfirm = 400017;
constexpr TipId kTipNoMineReports = 400019;
constexpr TipId kTipNoTargets = 400020;
constexpr TipId kTipGemsShort = 100000;
constexpr int kEffectZOrder = 10;
constexpr engine::Vec2 kEffectAt{-280, -340};
constexpr double kDotStep = 0.5;
constexpr double kDotsPause = 0.2;
constexpr double kHelpShrink = 0.15;

// A missing level or VIP rank counts as 0, here and in caps, so both ask the shared rules about
// the same player state.
MineGain rates() {
    return ch_getMineGain(g_User.getLevel().value_or(0), g_User.vip.value_or(0));
}

MineGain caps() {
    return ch_getTotalMineGain(g_User.getLevel().value_or(0), g_User.vip.value_or(0));
}

// The member pointer picks the output to read, so gold and rock share one fallback: 0 when the
// mine info or the field itself is missing.
std::int64_t stored(std::optional<std::int64_t> MineInfo::*field) {
    return g_User.mineInfo ? ((*g_User.mineInfo).*field).value_or(0) : 0;
}

std::optional<std::int64_t> endDate() {
    return g_User.mineInfo ? g_User.mineInfo->endDate : std::nullopt;
}

// Positive while the end lies ahead, 0 or negative once it is reached; callers compare with 0 or
// clamp the result.
double secondsLeft(std::int64_t end) {
    return static_cast<double>(end) - getClientTime();
}

} // namespace

clsMinePage::clsMinePage() : clsBasePage(kLayout) {
    setTag(kTagActivityMinePage);
    bindButtons();
    // Must come before gainTime, which shows or hides the effects through the handles stored here.
    addEffects();
    animateDots();
    ShowContent = {ContentEntry(getwidget(ui_.get(), "pnl_xinxi")),
                   ContentEntry{getwidget(ui_.get(), "pnl_jiasu"), getwidget(ui_.get(), "pnl_lingqu")},
                   ContentEntry{getwidget(ui_.get(), "img_biaoti"), getwidget(ui_.get(), "btn_zhanbao"),
                                getwidget(ui_.get(), "btn_lueduo")}};
    initView();
    gainTime();
}

void clsMinePage::bindButtons() {
    addButtonStyleAndEvent(ui_.get(), {"pnl_jiasu", "btn_jiasu"}, [this](ui::Widget&) { speedUp(); });
    addButtonStyleAndEvent(ui_.get(), {"pnl_lingqu", "btn_lingqu"}, [this](ui::Widget&) { collect(); });
    addButtonStyleAndEvent(ui_.get(), "btn_lueduo", [this](ui::Widget&) { toMineRob(); });
    addButtonStyleAndEvent(ui_.get(), "btn_zhanbao", [this](ui::Widget&) { showReports(); });
    addButtonStyleAndEvent(ui_.get(), "btn_shuoming", [this](ui::Widget&) { showHelp(); });
    if (auto* shade = getwidget<ui::Widget>(ui_.get(), {"img_shuoming", "img_yinying"})) {
        addTouchEndEvent(*shade, [this](ui::Widget&) { hideHelp(); });
    }
}

void clsMinePage::addEffects() {
    if (engine::Node* collectButton = getwidget(ui_.get(), {"pnl_lingqu", "btn_lingqu"})) {
        // A steady pulse: half a second down to 0.95, half a second up to 1.05, one second per
        // round.
        collectButton->runAction(
            engine::repeatForever(engine::sequence(engine::scaleTo(0.5, 0.95), engine::scaleTo(0.5, 1.05))));
        auto glow = std::make_shared<clsEffect>();
        glow->initWithType(kCollectEffect);
        const engine::Size size = collectButton->contentSize();
        glow->setPosition(-size.width, -size.height / 2);
        glow->play();
        collectButton->addChild(glow, kEffectZOrder);
    }
    engine::Node* holder = getwidget(ui_.get(), "pnl_effect");
    if (holder == nullptr) {
        return;
    }
    // Both production effects start hidden and already playing; gainTime later makes at most one
    // of them visible. The page keeps only handles, and the holder node has the effects as
    // children.
    for (auto [type, handle] :
         {std::pair{kFastEffect, &particle}, std::pair{kNormalEffect, &particleNormal}}) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(type);
        effect->setPosition(kEffectAt.x, kEffectAt.y);
        effect->setVisible(false);
        effect->play();
        holder->addChild(effect, kEffectZOrder);
        *handle = effect->handle();
    }
}

// One dot, two, three, each for half a second, then none for a moment, for ever.
void clsMinePage::animateDots() {
    engine::Node* sign = getwidget(ui_.get(), {"pnl_jiasu", "img_jiasuzhong"});
    if (sign == nullptr) {
        return;
    }
    // Each step sets all three dots, so it doesn't depend on the step before: shown(2) shows dots
    // 1 and 2 and hides 3, shown(0) hides all. One round takes 3 x 0.5 + 0.2 = 1.7 seconds.
    const auto shown = [this](int dots) {
        return engine::callFunc([this, dots] {
            for (int n = 1; n <= 3; ++n) {
                setWidgetVisible(
                    ui_.get(), {"pnl_jiasu", "img_jiasuzhong", "img_douhao0" + std::to_string(n)}, n <= dots);
            }
        });
    };
    sign->runAction(engine::repeatForever(
        engine::sequence(shown(1), engine::delayTime(kDotStep), shown(2), engine::delayTime(kDotStep),
                         shown(3), engine::delayTime(kDotStep), shown(0), engine::delayTime(kDotsPause))));
}

// Leaves the time label and the production effects alone; the next tick of gainTime brings them up
// to date.
void clsMinePage::update() {
    initView();
}

void clsMinePage::initView() {
    // A missing speed or one below 1 counts as 1, so the rates never show as 0 for lack of a
    // factor. A rate of 120 at speed 2 shows as 240.
    const int speed = std::max(g_User.mineSpeed.value_or(1), 1);
    const MineGain rate = rates();
    const MineGain cap = caps();
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_sudu_yinliang"}, std::to_string(rate.gold * speed));
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_sudu_lingyu"}, std::to_string(rate.rock * speed));
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_cucun_yinliang"},
                   std::to_string(stored(&MineInfo::goldOutput)) + "/" + std::to_string(cap.gold));
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_cucun_lingyu"},
                   std::to_string(stored(&MineInfo::rockOutput)) + "/" + std::to_string(cap.rock));
    // Ten points per VIP rank: rank 3 gives 30 followed by the percent sign.
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_vipzengchan"},
                   std::to_string(10 * g_User.vip.value_or(0)) + atlasSign(AtlasSign::Percent));
    setSpeedView();
    remindMineRecord();
}

// Returns nothing both for a missing end and for one that has passed; speedUp tells the two apart
// by checking the end first.
std::optional<int> clsMinePage::speedCost() {
    const std::optional<std::int64_t> end = endDate();
    if (!end || secondsLeft(*end) <= 0) {
        return std::nullopt;
    }
    return static_cast<int>(ch_getMineSpeedCost(secondsLeft(*end)));
}

// Without an end, both panels stay as they were.
void clsMinePage::setSpeedView() {
    const std::optional<std::int64_t> end = endDate();
    if (!end) {
        return;
    }
    const bool running = secondsLeft(*end) > 0;
    setWidgetVisible(ui_.get(), "pnl_lingqu", !running);
    setWidgetVisible(ui_.get(), "pnl_jiasu", running);
    if (!running) {
        return;
    }
    // A speed above 1 means the speed-up is already active: the button and its price give way to
    // the animated sign.
    const bool spedUp = g_User.mineSpeed.value_or(1) > 1;
    for (const char* offer : {"btn_jiasu", "img_yuanbao", "lba_yuanbao"}) {
        setWidgetVisible(ui_.get(), {"pnl_jiasu", offer}, !spedUp);
    }
    setWidgetVisible(ui_.get(), {"pnl_jiasu", "img_jiasuzhong"}, spedUp);
    // speedCost reads the clock again, so it can come back empty even though running was true just
    // above.
    if (const std::optional<int> cost = speedCost(); cost && !spedUp) {
        setNumberValue(ui_.get(), {"pnl_jiasu", "lba_yuanbao"}, std::to_string(*cost));
    }
}

void clsMinePage::gainTime() {
    const std::optional<std::int64_t> end = endDate();
    if (!end) {
        return;
    }
    // Rounding up keeps the last part of a second on the running side: 0.3 seconds left counts as
    // 1, and 0 appears only once the end is reached. That matches the test in setSpeedView. A past
    // end, say -5, is clamped to 0.
    const auto left = static_cast<std::int64_t>(std::max(std::ceil(secondsLeft(*end)), 0.0));
    setNumberValue(ui_.get(), {"pnl_xinxi", "lba_time"}, countdownText(static_cast<double>(left)));
    setWidgetVisible(ui_.get(), "pnl_lingqu", left == 0);
    setWidgetVisible(ui_.get(), "pnl_jiasu", left != 0);

    const MineGain cap = caps();
    // One output at its cap is enough to count as full: with gold at 1000 of 1000 both effects are
    // hidden, even if rock still has room.
    const bool full = cap.gold <= stored(&MineInfo::goldOutput) || cap.rock <= stored(&MineInfo::rockOutput);
    const bool normal = g_User.mineSpeed.value_or(1) == 1;
    // The lock yields null once the effect node is gone, and the switch is then skipped.
    if (engine::NodePtr fast = particle.lock()) {
        fast->setVisible(!full && !normal);
    }
    if (engine::NodePtr slow = particleNormal.lock()) {
        slow->setVisible(!full && normal);
    }
}

void clsMinePage::remindMineRecord() {
    engine::Node* button = getwidget(ui_.get(), "btn_zhanbao");
    if (button == nullptr) {
        return;
    }
    if (g_User.remindMineRobRecord()) {
        const engine::Size size = button->contentSize();
        // Places the dot near the far corner: a button 120 by 115 gets it at 100, 100.
        addRemindImg(button, engine::Vec2{size.width / 1.2, size.height / 1.15});
    } else {
        button->removeChildByTag(kRemindImgTag);
    }
}

// A mine without a period's end offers nothing: no price is shown and nothing is sent.
void clsMinePage::speedUp() {
    const std::optional<std::int64_t> end = endDate();
    if (!end) {
        return;
    }
    const std::optional<int> cost = speedCost();
    if (!cost) {
        showTips(kTipPeriodEnded);
        return;
    }
    // An unknown gem count is taken as 0, so the player is told that gems are short.
    if (g_User.gem.value_or(0) < *cost) {
        showTips(kTipGemsShort);
        return;
    }
    // Brings the label up to the price about to be confirmed; it may date from an earlier redraw,
    // and the cost is worked out from the time left.
    setNumberValue(ui_.get(), {"pnl_jiasu", "lba_yuanbao"}, std::to_string(*cost));
    // The request is sent only from the first callback; the second one does nothing.
    showTips(
        {kTipSpeedConfirm, *cost},
        [] { sendMsg("mineSpeedRequest", mineSpeedRequest{}, "mineSpeedResponse"); }, [] {});
}

void clsMinePage::collect() {
    const std::optional<std::int64_t> end = endDate();
    // A missing end gives false here, just as a finished period does; only an end still ahead
    // gives true.
    if (checkSendMsgCondition(end && secondsLeft(*end) > 0)) {
        showTips(kTipPeriodRunning);
        return;
    }
    sendMsg("mineGainRequest", mineGainRequest{}, "mineGainResponse");
}

void clsMinePage::toMineRob() {
    // A list that never arrived and an empty one get the same tip.
    if (!g_User.mineTargetList || g_User.mineTargetList->empty()) {
        showTips(kTipNoTargets);
        return;
    }
    // Without a running hub the tap has no effect.
    if (clsRodeoActionPage* hub = clsRodeoActionPage::running()) {
        hub->showAction(kActivityMineRob);
    }
}

void clsMinePage::showReports() {
    if (!g_User.mineRobRecord || g_User.mineRobRecord->empty()) {
        showTips(kTipNoMineReports);
        return;
    }
    showBattleReports(ReportKind::MineRob, *g_User.mineRobRecord);
}

void clsMinePage::showHelp() {
    engine::Node* help = getwidget(ui_.get(), "img_shuoming");
    if (help == nullptr) {
        return;
    }
    const double scale = help->scaleX();
    // Drops a hide still in progress, whose last step would otherwise make the panel invisible
    // again.
    help->stopAllActions();
    help->setVisible(true);
    help->setOpacity(0);
    // With a resting scale of 1 the panel starts at 0.85, grows to 1.07 while fading in, then
    // settles at 1.
    help->setScale(scale - kHelpShrink);
    help->runAction(engine::sequence(engine::spawn(engine::fadeIn(0.2), engine::scaleTo(0.2, scale + 0.07)),
                                     engine::scaleTo(0.1, scale)));
}

void clsMinePage::hideHelp() {
    engine::Node* help = getwidget(ui_.get(), "img_shuoming");
    if (help == nullptr) {
        return;
    }
    const double scale = help->scaleX();
    help->runAction(
        engine::sequence(engine::spawn(engine::fadeOut(0.2), engine::scaleTo(0.1, scale - kHelpShrink)),
                         engine::callFunc([help, scale] {
                             help->setVisible(false);
                             help->setScale(scale);
                         })));
}

// The one-second clock runs from the first entry (an entry only ticks on the stage) to the
// clean-up.
void clsMinePage::onEnter() {
    clsBasePage::onEnter();
    // An empty handle means no timer yet; the check keeps a repeated entry from starting a second
    // one.
    if (scheduleID == engine::EntryHandle{}) {
        scheduleID = schedule([this](double) { gainTime(); }, 1);
    }
    // Draws at once, since the timer's first tick comes a second later.
    gainTime();
}

void clsMinePage::onCleanup() {
    // The exchange empties the handle as the timer is removed, so a later entry could start a new
    // one.
    unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
