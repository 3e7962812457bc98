/*
 * Shows the next floor of the tower and drives fights, sweeps, resets and the target award, with
 * the tower animation between them. A sent fight leaves its floor in currentFloor_, and
 * enterCombat() hides the controls before the battle follows. When the page enters the scene
 * again, onEnter() compares that floor with the user's level: an advance leads through climb() to
 * climbDone(), anything else straight back to the controls. A sweep joins the same path at
 * climb(). isBtnTouch_ is off from the hiding of the controls until they return.
 */
#include "client/pages/floor/FloorPage.h"

#include "CH/ch_activity/AimAwards.h"
#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_activity/TierPicker.h"
#include "CH/ch_price/TowerPrice.h"
#include "CH/services/RuleServices.h"
#include "client/PendingRequest.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/pages/floor/FloorActionPage.h"
#include "client/pages/rank/FloorRankPage.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <floor.pb.h>

namespace {

constexpr const char* kMain = "pnl_zhaixinglou";
constexpr const char* kTarget = "pnl_jianglimubiao";
constexpr const char* kRules = "img_shuoming";
constexpr int kMostRewards = 4;
constexpr double kRewardIconScale = 0.85;
constexpr double kControlSeconds = 0.3;
constexpr double kFadeSeconds = 0.5;
constexpr double kSideways = 200;
constexpr double kDownwards = 300;
constexpr double kSweepClimbDelay = 0.8;
constexpr int kCountZOrder = 5;
constexpr double kCountFontSize = 24;
constexpr double kPulse = 0.05;
constexpr double kPulseSeconds = 0.5;
// Tags the pulse so that pulseClaim() can stop it without touching the button's other actions.
constexpr int kPulseTag = 303;
constexpr double kRuleCell = 70;
constexpr double kRuleIconScale = 0.7;
constexpr int kRuleIconZOrder = 3;
constexpr double kShadeOpacity = 125;

constexpr TipId kTipNoFloor = 60009;
constexpr TipId kTipTargetShort = 60014;
constexpr TipId kTipSweepPrice = 60016;
constexpr TipId kTipNoReset = 60017;
constexpr TipId kTipResetAsk = 60018;
constexpr TipId kTipClaimed = 40000;
constexpr TipId kTipGemsShort = 100000;

// A level not yet known counts as 0, which makes floor 1 the next one.
int floorLevel() {
    return g_User.floorLevel.value_or(0);
}

int maxFloorLevel() {
    return g_User.maxFloorLevel.value_or(0);
}

int resetsAllowed() {
    return ch_getResetFloorTimes(g_User.vip.value_or(0));
}

std::vector<int> claimedTargets() {
    return g_User.floorAimAwardRecord.value_or(std::vector<int>{});
}

// Both showAimAward() and claim() ask here, so the target drawn and the target claimed are chosen
// by the same rule from the best floor and the claimed record.
std::optional<RewardTier> offeredTarget() {
    const std::vector<RewardTier> tiers = ch_getFloorAward();
    const std::vector<int> claimed = claimedTargets();
    return ch_getCurrentAward(tiers, maxFloorLevel(), claimed);
}

// The movement of the kind: the first of its pair while the next floor is floor 1.
std::string movementOf(FloorEffectKind kind, int nextFloor) {
    // A kind of value 2 gives "2" while the next floor is 1 and "5" from floor 2 on; climb() waits
    // for exactly these two names.
    const int first = static_cast<int>(kind);
    return std::to_string(nextFloor <= 1 ? first : first + 3);
}

IconKind targetIconKind(Enum_LootType type) {
    switch (type) {
    case Enum_LootType::Equipment:
        return kIconTypeEquipTouch;
    case Enum_LootType::Hero:
        return kIconTypeHeroTouch;
    case Enum_LootType::Treasure:
        return kIconTypeTreasureTouch;
    default:
        return kIconTypeMsgTouchItem;
    }
}

// The widgets the controls move, with how far they go when hidden.
struct ControlMove {
    WidgetPath path;
    engine::Vec2 hidden;
};

// The offsets are relative to the laid-out places. The order matters: laidOut_ holds one position
// for each entry at the same index. A reward panel resting at x 100 hides at x -100.
const std::vector<ControlMove>& controlMoves() {
    static const std::vector<ControlMove> moves{
        {{kMain, "pnl_jiangli"}, {-kSideways, 0}},    {{kMain, "pnl_anniu"}, {kSideways, 0}},
        {WidgetPath(kTarget), {kSideways, 0}},        {{kMain, "btn_chongzhi"}, {0, -kDownwards}},
        {{kMain, "btn_saodang"}, {0, -kDownwards}},   {{kMain, "img_shengyucishu"}, {0, -kDownwards}},
        {{kMain, "img_zuigaoceng"}, {0, kDownwards}},
    };
    return moves;
}

} // namespace

// One request object serves every instance of the page, so its state outlives a page that is
// closed and built again.
clsPendingRequest& clsFloorPage::fightRequest() {
    static clsPendingRequest request{"floorRequest", "floorResponse"};
    return request;
}

// Finds the floor page through the shell's tag in the running scene. The result is null without a
// scene, without the shell or without its floor tab, so callers must check it.
clsFloorPage* clsFloorPage::running() {
    engine::Scene* scene = engine::director().runningScene();
    engine::Node* shell = scene != nullptr ? scene->childByTag(kTagFloorActionPage) : nullptr;
    auto* shellPage = dynamic_cast<clsFloorActionPage*>(shell);
    return shellPage != nullptr ? shellPage->floorPage() : nullptr;
}

clsFloorPage::clsFloorPage() : clsBasePage(kLayout) {
    setTag(kTagFloorPage);
    bindButtons();
    if (auto* fightButton = getwidget(ui_.get(), {kMain, "btn_zhandou"})) {
        engine::ArmaturePtr glow = addArmature(kFightGlow);
        glow->setPosition(fightButton->contentSize().width / 2, fightButton->contentSize().height / 2);
        fightButton->addChild(glow, 1);
        glow->playByIndex(0);
    }
    if (auto* mark = getwidget(ui_.get(), {kMain, "pnl_diren", "pnl_weizhi"})) {
        engine::ArmaturePtr glow = addArmature(kKeeperGlow);
        glow->setAnchorPoint({0, 0});
        glow->setPosition(0, -10);
        mark->addChild(glow);
        glow->playByIndex(0);
    }
    // Read before showAimAward() below can start the pulse, which changes the scale; pulseClaim()
    // goes back to these values.
    if (auto* button = getwidget(ui_.get(), {kTarget, "btn_lingqu"})) {
        claimScale_ = {button->scaleX(), button->scaleY()};
    }
    if (auto* panel = getwidget(ui_.get(), {kTarget, "pnl_count"})) {
        countText_ = clsRichText::create(panel->contentSize());
        // Anchored at its right edge and placed at the panel's right side, so a longer count grows
        // to the left.
        countText_->setAnchorPoint({1, 0});
        countText_->setPosition(panel->contentSize().width, 0);
        panel->addChild(countText_, kCountZOrder, kCountTag);
    }
    // Records the resting places while nothing has moved yet; controlButton() computes each later
    // move from them.
    for (const ControlMove& move : controlMoves()) {
        if (engine::Node* widget = getwidget(ui_.get(), move.path)) {
            laidOut_.push_back(widget->position());
        } else {
            // A missing widget still takes a slot, otherwise each later position would belong to
            // the wrong entry of controlMoves().
            laidOut_.push_back({});
        }
    }
    // controlButton() fades these two as a whole, which needs their children to follow the
    // parent's opacity.
    for (const char* faded : {"img_loucengBG", "pnl_diren"}) {
        if (engine::Node* widget = getwidget(ui_.get(), {kMain, faded})) {
            ::setCascadeOpacityEnabled(*widget, true);
        }
    }
    if (auto* panel = getwidget(ui_.get(), {kRules, "pnl_jiangli"})) {
        awardViewShow(*panel, ch_getActivityAwardShow("StarFloor").value_or(LootList{}));
    }
    initView();
    // The target on offer shows from the start, not only after a claim.
    showAimAward();
    ShowContent = {ContentEntry(getwidget(ui_.get(), {kMain, "pnl_jiangli"})),
                   ContentEntry(getwidget(ui_.get(), {kMain, "pnl_anniu"})), ContentEntry(), ContentEntry()};
}

void clsFloorPage::bindButtons() {
    // A widget the layout lacks is skipped. The action is moved into the button's handler, so it
    // lives as long as that handler does.
    const auto bind = [this](const WidgetPath& path, std::function<void()> action) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), path)) {
            addButtonEvent(*button, [action = std::move(action)](ui::Widget&) { action(); });
        }
    };
    bind({kMain, "btn_zhandou"}, [this] { fight(); });
    bind({kMain, "pnl_anniu", "btn_paiming"}, [this] {
        if (isBtnTouch_) {
            std::make_shared<clsFloorRankPage>()->show();
        }
    });
    bind({kMain, "pnl_anniu", "btn_shuoming"}, [this] {
        if (isBtnTouch_) {
            openRules();
        }
    });
    bind({kMain, "btn_chongzhi"}, [this] { reset(); });
    bind({kMain, "btn_saodang"}, [this] { sweep(); });
    bind({kTarget, "btn_lingqu"}, [this] { claim(); });
    if (auto* portrait = getwidget<ui::Widget>(ui_.get(), {kMain, "pnl_diren", "img_huoban"})) {
        addTouchEndEvent(*portrait, [this](ui::Widget&) { talkView(true); });
    }
    if (auto* shade = getwidget<ui::Widget>(ui_.get(), {kRules, "img_yinying"})) {
        addTouchEndEvent(*shade, [this](ui::Widget&) { closeRules(); });
    }
}

// Fills the page from the user's current levels, so it has to run again whenever they change. It
// can be repeated freely: the reward slots are emptied first and the tower is created only once.
void clsFloorPage::initView() {
    // Capped at the last row, so a finished tower keeps its top floor on display: with 100 rows
    // and level 100 this gives 100, not 101.
    const int shown = std::min(floorLevel() + 1, static_cast<int>(g_floorDataConfig.size()));
    // Only the first call starts the idle movement; later calls leave whatever the tower is
    // playing alone.
    if (!tower_) {
        playEffect(kFloorEffectIdle);
    }
    const FloorRow* row = g_floorDataConfig.find(shown);
    completeView(row != nullptr);
    if (row == nullptr) {
        return;
    }
    engine::Node* main = getwidget(ui_.get(), kMain);
    setNumberValue(main, {"img_zuigaoceng", "lba_zuigaoceng"}, maxFloorLevel());
    // Held at 0 in case more resets were used than the present allowance grants.
    setNumberValue(main, {"img_shengyucishu", "lba_num"},
                   std::max(0, resetsAllowed() - g_User.resetFloorTimes.value_or(0)));
    // All slots are emptied, not just those about to be filled, because the new floor may have
    // fewer rewards than the last. Slot names count from 1, while the awards count from 0.
    for (int k = 1; k <= kMostRewards; ++k) {
        if (auto* panel = getwidget(main, {"pnl_jiangli", "pnl_icon0" + std::to_string(k)})) {
            panel->removeAllChildren();
        }
    }
    for (std::size_t k = 0; k < row->awards.size(); ++k) {
        auto* panel = getwidget(main, {"pnl_jiangli", "pnl_icon0" + std::to_string(k + 1)});
        if (panel == nullptr) {
            continue;
        }
        const LootTriple& loot = row->awards[k];
        auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id, loot.count);
        icon->setScale(kRewardIconScale);
        icon->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
        panel->addChild(icon);
    }
    const bool keeper = !row->image.empty();
    setWidgetVisible(main, "pnl_diren", keeper);
    if (keeper) {
        setWidgetTexture(main, {"pnl_diren", "img_huoban"}, row->image);
        talkView();
    }
    setNumberValue(main, {"img_loucengBG", "lba_num"}, shown);
}

void clsFloorPage::completeView(bool hasRow) {
    engine::Node* main = getwidget(ui_.get(), kMain);
    setWidgetVisible(main, "pnl_jiangli", hasRow);
    setWidgetVisible(main, "img_loucengBG", hasRow);
}

// Shows one line of the keeper's talk and then keeps itself going. A random call picks any line
// and leaves talkIndex_ alone; the others step through in order, so three lines give 1, 2, 3, 1.
void clsFloorPage::talkView(bool random) {
    engine::Node* bubble = getwidget(ui_.get(), {kMain, "pnl_diren", "img_chat"});
    if (bubble == nullptr) {
        return;
    }
    bubble->setVisible(true);
    setWidgetVisible(bubble, "lbt_chat", true);
    // Unlike initView(), this does not cap the floor, so the bubble hides when no row follows the
    // current level.
    const FloorRow* row = g_floorDataConfig.find(floorLevel() + 1);
    if (row == nullptr || row->talking.empty()) {
        bubble->setVisible(false);
        setWidgetVisible(bubble, "lbt_chat", false);
        return;
    }
    const int lines = static_cast<int>(row->talking.size());
    int line = 0;
    if (random) {
        line = ruleRandom(1, lines);
    } else {
        // Testing for "at least" also covers a floor change: an index of 5 left from a longer list
        // restarts at 1 when the new floor has three lines.
        talkIndex_ = talkIndex_ >= lines ? 1 : talkIndex_ + 1;
        line = talkIndex_;
    }
    const std::string text =
        line >= 1 && line <= lines ? row->talking[static_cast<std::size_t>(line - 1)] : std::string();
    setLabelText(bubble, "lbt_chat", toUTF8(text), false);
    ::setCascadeOpacityEnabled(*bubble, true);
    // Ends the running cycle first; otherwise a tap on the portrait would leave two cycles
    // changing the same bubble.
    bubble->stopAllActions();
    bubble->setOpacity(0);
    // One round takes 1 + 1.5 + 1 + 5 = 8.5 seconds, and its last step calls talkView() for the
    // next line.
    bubble->runAction(engine::sequence(engine::fadeIn(1), engine::delayTime(1.5), engine::fadeOut(1),
                                       engine::delayTime(5), engine::callFunc([this] { talkView(); })));
}

// Creates the tower on first use, then plays the movement for the kind and the next floor. With
// `install` the hook also becomes the armature's movement callback. Without a tower neither hook
// nor movement runs.
void clsFloorPage::playEffect(FloorEffectKind kind, MovementHook hook, bool install) {
    const int next = floorLevel() + 1;
    engine::Node* main = getwidget(ui_.get(), kMain);
    if (!tower_ && main != nullptr) {
        const engine::Size window = engine::director().winSize();
        tower_ = addArmature(kTower);
        tower_->setPosition(window.width / 2, window.height / 2);
        // The scale follows the window's width: 640 gives 1 and 960 gives 1.5.
        tower_->setScale(window.width / 640);
        main->addChild(tower_, 1, kTowerTag);
    }
    if (!tower_) {
        return;
    }
    if (hook && install) {
        tower_->setMovementEventCallback(hook);
    }
    // Kinds other than the climb report their start directly, before play() is called. The climb
    // is left out because its hook waits for the end of the movement.
    if (kind != kFloorEffectClimb && hook) {
        hook(*tower_, engine::MovementEvent::Start, {});
    }
    tower_->play(movementOf(kind, next));
}

// Moves the controls away or back, together with the shell's tab bar. The follow-up `then` belongs
// to hiding only and runs once the fight button has faded out; showing ignores `kind`, `then` and
// `playFirst` and ends in the idle movement.
void clsFloorPage::controlButton(FloorControlMode mode, FloorEffectKind kind, std::function<void()> then,
                                 bool playFirst) {
    const bool hide = mode == kFloorControlHide;
    if (parent_ != nullptr) {
        parent_->visibleButton(!hide);
    }
    const std::vector<ControlMove>& moves = controlMoves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (engine::Node* widget = getwidget(ui_.get(), moves[i].path)) {
            // Targets start from the recorded place, so a call that interrupts an earlier move
            // still ends at the right spot.
            const engine::Vec2 rest = laidOut_[i];
            widget->stopAllActions();
            widget->runAction(engine::moveTo(
                kControlSeconds,
                hide ? engine::Vec2{rest.x + moves[i].hidden.x, rest.y + moves[i].hidden.y} : rest));
        }
    }
    for (const char* faded : {"img_loucengBG", "pnl_diren"}) {
        if (engine::Node* widget = getwidget(ui_.get(), {kMain, faded})) {
            widget->stopAllActions();
            widget->runAction(hide ? engine::fadeOut(kFadeSeconds) : engine::fadeIn(kFadeSeconds));
        }
    }
    engine::Node* fightButton = getwidget(ui_.get(), {kMain, "btn_zhandou"});
    if (fightButton == nullptr) {
        return;
    }
    // This also drops a follow-up still waiting in an earlier fade, so showing the controls within
    // that half second cancels what hiding had planned.
    fightButton->stopAllActions();
    if (!hide) {
        fightButton->runAction(engine::sequence(engine::fadeIn(kFadeSeconds),
                                                engine::callFunc([this] { playEffect(kFloorEffectIdle); })));
        return;
    }
    fightButton->runAction(engine::sequence(
        engine::fadeOut(kFadeSeconds), engine::callFunc([this, kind, then = std::move(then), playFirst] {
            // The hook ignores which event it gets, so the direct Start call in playEffect()
            // already runs `then`, just before the movement is played. Without playFirst, `then`
            // runs alone and has to start any movement itself.
            if (playFirst) {
                playEffect(kind, [then](engine::Armature&, engine::MovementEvent, const std::string&) {
                    if (then) {
                        then();
                    }
                });
            } else if (then) {
                then();
            }
        })));
}

// Asks the server for a fight on the next floor. Nothing on the page changes yet; the controls
// leave only with enterCombat().
void clsFloorPage::fight() {
    if (!isBtnTouch_) {
        return;
    }
    // The level is the number of floors done, so once it equals the number of rows there is no
    // further floor to request.
    if (checkSendMsgCondition(floorLevel() >= static_cast<int>(g_floorDataConfig.size()))) {
        showTips(kTipNoFloor);
        return;
    }
    if (battleStartRefused()) {
        return;
    }
    floorRequest request;
    request.set_keeperid(floorLevel() + 1);
    // Remembered only when the request really went out, since onEnter() takes a set currentFloor_
    // as a fight to evaluate.
    if (fightRequest().send(request)) {
        currentFloor_ = floorLevel() + 1;
    }
}

void clsFloorPage::enterCombat(std::function<void()> then) {
    // Buttons that test this flag stay dead until onEnter() or climbDone() sets it again.
    // onEnter() does so only with currentFloor_ set, which fight() has arranged.
    isBtnTouch_ = false;
    controlButton(kFloorControlHide, kFloorEffectCombat, std::move(then));
}

void clsFloorPage::onEnter() {
    clsBasePage::onEnter();
    ::playBGM("BGM_Floor");
    // No fight to evaluate: a first opening, or a reset or sweep that cleared the value.
    if (!currentFloor_) {
        return;
    }
    // The level moves on only when the floor was won. Fighting floor 8 at level 7 and winning
    // gives level 8, and 8 differs from 9; after a loss the level is still 7, and 8 equals 8.
    if (*currentFloor_ != floorLevel() + 1) {
        // Rewards are shown only if the new level is also the best one. With level 8 and best 20,
        // the climb plays without them.
        rewardFloor_ = maxFloorLevel() == floorLevel() ? currentFloor_ : std::nullopt;
        climb();
        return;
    }
    playEffect(kFloorEffectIdle);
    isBtnTouch_ = true;
    initView();
    controlButton(kFloorControlShow, kFloorEffectIdle, {});
}

// Plays the climb and waits for its end, from the armature's report or from a timer, whichever
// comes first. The controls should already be hidden, as climbDone() brings them back.
void clsFloorPage::climb() {
    climbing_ = true;
    playEffect(
        kFloorEffectClimb,
        [this](engine::Armature&, engine::MovementEvent event, const std::string& movement) {
            // Only the end of a climb counts; the callback stays on the tower and hears of other
            // movements too.
            if (event == engine::MovementEvent::Complete && (movement == "2" || movement == "5")) {
                climbDone();
            }
        },
        true);
    // A timer left from an earlier climb would otherwise end this one too soon.
    unschedule(climbFallback_);
    climbFallback_ = scheduleOnce([this] { climbDone(); }, kClimbFallbackSeconds);
}

void clsFloorPage::climbDone() {
    // Lets the first of the two signals through and turns the second, or a late report, into
    // nothing.
    if (!climbing_) {
        return;
    }
    climbing_ = false;
    unschedule(climbFallback_);
    climbFallback_ = 0;
    isBtnTouch_ = true;
    // The new floor is filled in while the controls are still out of sight, then they slide back.
    initView();
    controlButton(kFloorControlShow, kFloorEffectIdle, {});
    if (const FloorRow* row = rewardFloor_ ? g_floorDataConfig.find(*rewardFloor_) : nullptr) {
        // The rewards appear one after another: the first at once, the second after kAwardGap, the
        // third after twice that.
        double delay = 0;
        for (const LootTriple& loot : row->awards) {
            awardShow(loot.type, loot.id, loot.count, delay, this);
            delay += kAwardGap;
        }
    }
    rewardFloor_.reset();
}

void clsFloorPage::reset() {
    // Two resets allowed and two used ends here with a tip. Otherwise the request goes out only
    // from the first callback of the question.
    if (resetsAllowed() <= g_User.resetFloorTimes.value_or(0)) {
        showTips(kTipNoReset);
        return;
    }
    showTips(
        kTipResetAsk, [] { sendMsg("resetFloorRequest", resetFloorRequest(), "resetFloorResponse"); }, [] {});
}

// A reset starts the run again: the fight before it no longer tells a win from a loss.
void clsFloorPage::resetFloorView() {
    currentFloor_.reset();
    if (tower_) {
        // The movement is named outright, so it does not depend on what floorLevel() returns at
        // this moment.
        tower_->play("1");
    }
}

// A sweep covers the floors between the current level and the best: level 12 with best 20 is
// priced for 8. Standing at the best leaves nothing to sweep.
void clsFloorPage::sweep() {
    if (floorLevel() >= maxFloorLevel()) {
        showTips(kTipNoFloor);
        return;
    }
    const int price = ch_sweepFloorCostGem(maxFloorLevel() - floorLevel());
    showTips(
        {kTipSweepPrice, price},
        [price] {
            // The gems are compared when the player answers, as their number may change while the
            // question is open. The price is the captured one, so it matches what was shown.
            if (checkSendMsgCondition(price > g_User.gem.value_or(0))) {
                showTips(kTipGemsShort);
                return;
            }
            sendMsg("floorSweepRequest", floorSweepRequest(), "floorSweepResponse");
        },
        [] {});
}

// The run now stands at the best floor; the fight before the sweep tells nothing more.
void clsFloorPage::showSweepView() {
    currentFloor_.reset();
    isBtnTouch_ = false;
    // With playFirst false the callback runs directly after the fade and picks the movement
    // itself, so the kind passed here has no effect.
    controlButton(
        kFloorControlHide, kFloorEffectIdle,
        [this] {
            if (tower_) {
                tower_->play(floorLevel() <= 1 ? "2" : "5");
            }
            // climb() then installs the hook and the timer that end in climbDone(). rewardFloor_
            // is set in onEnter() and cleared there, so a sweep does not repeat a fight's rewards.
            scheduleOnce([this] { climb(); }, kSweepClimbDelay);
        },
        false);
}

// Draws the target on offer: its first prize, the best floor against the threshold, and the pulse
// on the claim button. It has to run again after a claim or a new best floor. Without a target the
// panel stays as it is.
void clsFloorPage::showAimAward() {
    const std::optional<RewardTier> tier = offeredTarget();
    engine::Node* panel = getwidget(ui_.get(), kTarget);
    if (!tier || panel == nullptr) {
        return;
    }
    const std::vector<int> claimed = claimedTargets();
    const bool claimedAll = std::ranges::find(claimed, tier->threshold) != claimed.end();
    // A target both reached and claimed means nothing is left to collect, so the panel goes.
    if (tier->threshold <= maxFloorLevel() && claimedAll) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    if (auto* slot = getwidget(panel, "pnl_jiangli"); slot != nullptr && !tier->prize.empty()) {
        slot->removeAllChildren();
        const LootTriple& prize = tier->prize.front();
        auto icon = getItemIcon(targetIconKind(prize.type), prize.type, prize.id, prize.count);
        icon->setCircleCustom(kAimFrame);
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        slot->addChild(icon);
    }
    const bool reached = maxFloorLevel() >= tier->threshold;
    const std::string best = std::to_string(maxFloorLevel());
    if (countText_) {
        // The best floor changes its colour code once the target is reached, while the part from
        // the slash on keeps one code: 12 of 20 reads "12/20" in two colours.
        countText_->setString((reached ? "#FFFFFFFF" : "#FFFF0000") + best + "#FFFFFFFF/" +
                                  std::to_string(tier->threshold),
                              kCountFontSize);
    }
    pulseClaim(reached);
}

void clsFloorPage::pulseClaim(bool on) {
    engine::Node* button = getwidget(ui_.get(), {kTarget, "btn_lingqu"});
    if (button == nullptr) {
        return;
    }
    // The pulse may stop at any size, so the recorded scale is put back before a new one starts;
    // otherwise the button could stay enlarged.
    button->stopActionByTag(kPulseTag);
    button->setScaleX(claimScale_.x);
    button->setScaleY(claimScale_.y);
    if (!on) {
        return;
    }
    // From a scale of 1 the button swings between 1.05 and 0.95, half a second each way.
    auto pulse = engine::repeatForever(
        engine::sequence(engine::scaleTo(kPulseSeconds, claimScale_.x + kPulse, claimScale_.y + kPulse),
                         engine::scaleTo(kPulseSeconds, claimScale_.x - kPulse, claimScale_.y - kPulse)));
    pulse->setTag(kPulseTag);
    button->runAction(std::move(pulse));
}

// Checks the claimed record first, then the height, so a target already taken gets its own tip.
// The page itself is not redrawn here.
void clsFloorPage::claim() {
    const std::optional<RewardTier> tier = offeredTarget();
    if (!tier) {
        return;
    }
    const std::vector<int> claimed = claimedTargets();
    if (std::ranges::find(claimed, tier->threshold) != claimed.end()) {
        showTips(kTipClaimed);
    } else if (maxFloorLevel() < tier->threshold) {
        showTips(kTipTargetShort);
    } else {
        sendMsg("floorAimAwardRequest", floorAimAwardRequest(), "floorAimAwardResponse");
    }
}

void clsFloorPage::openRules() {
    engine::Node* rules = getwidget(ui_.get(), kRules);
    if (rules == nullptr) {
        return;
    }
    // Drops a closing still under way, whose last step would hide the panel just opened.
    rules->stopAllActions();
    ::setCascadeOpacityEnabled(*rules, true);
    rules->setVisible(true);
    rules->setOpacity(0);
    rules->setScale(0.85);
    if (engine::Node* shade = getwidget(rules, "img_yinying")) {
        // closeRules() sets the shade to 0, so each opening has to restore it.
        shade->setOpacity(kShadeOpacity);
    }
    // Grows from 0.85 past full size to 1.07, then settles at 1, in 0.3 seconds altogether.
    rules->runAction(engine::sequence(engine::spawn(engine::fadeIn(0.2), engine::scaleTo(0.2, 1.07)),
                                      engine::scaleTo(0.1, 1)));
}

void clsFloorPage::closeRules() {
    engine::Node* rules = getwidget(ui_.get(), kRules);
    if (rules == nullptr) {
        return;
    }
    if (engine::Node* shade = getwidget(rules, "img_yinying")) {
        // The shade goes at once, so it is not seen shrinking with the panel.
        shade->setOpacity(0);
    }
    rules->stopAllActions();
    rules->runAction(engine::sequence(engine::spawn(engine::fadeOut(0.2), engine::scaleTo(0.2, 0.5)),
                                      engine::callFunc([rules] {
                                          // Hidden only after the fade, with the scale put back
                                          // from 0.5 to 1.
                                          rules->setScale(1);
                                          rules->setVisible(false);
                                      })));
}

// Lays the loot out in rows of four cells, each 70 wide. A panel 380 wide leaves gaps of (380 -
// 280) / 5 = 20, so the column centres are 55, 145, 235 and 325.
void clsFloorPage::awardViewShow(engine::Node& panel, const LootList& loots) {
    const engine::Size size = panel.contentSize();
    const double columnGap = (size.width - 4 * kRuleCell) / 5;
    int rows = static_cast<int>(std::ceil(size.height / kRuleCell));
    double rowGap = (size.height - rows * kRuleCell) / (rows + 1);
    // Rounding up leaves a gap of zero or less, so one row is taken off to make space. A height of
    // 200 gives 3 rows with a gap of -2.5, then 2 rows with a gap of 20.
    if (rowGap < 10 && rows > 1) {
        --rows;
        rowGap = (size.height - rows * kRuleCell) / (rows + 1);
    }
    for (std::size_t n = 0; n < loots.size(); ++n) {
        const int column = static_cast<int>(n % 4);
        const int row = static_cast<int>(n / 4);
        const double x = column * (kRuleCell + columnGap) + columnGap + kRuleCell / 2;
        // Up to four items form one row at mid-height. Otherwise rows count from the top: with
        // height 200 and gap 20 the centres are at 145 and 55.
        const double y = loots.size() <= 4
                             ? size.height / 2
                             : size.height - (rowGap + kRuleCell / 2) * (row + 1) - kRuleCell / 2 * row;
        auto icon = getItemIcon(kIconTypeMsgTouchItem, loots[n].type, loots[n].id);
        icon->setScale(kRuleIconScale);
        icon->setPosition(x, y);
        panel.addChild(icon, kRuleIconZOrder);
    }
}

// Hands the music back to the main track, the counterpart of the change in onEnter().
void clsFloorPage::onCleanup() {
    ::playBGM("BGM_Main");
    clsBasePage::onCleanup();
}
