/*
 * Runs the catching game from the server's counts to the reward board. `onRecievedMsg` draws the
 * order of objects and starts a timer, whose ticks throw them in batches while the state is
 * `StatePlay`. Touches on the background catch objects and raise the counters. When time or
 * objects run out, the state machine waits, then reports the counters to the server. The answer
 * fills the board step by step: gems, gold, item icons, then the multiplier. `bCanDestroy_` holds
 * back closing until that sequence permits it.
 */
#include "client/pages/crazyDrop/CrazyDropPage.h"

#include "CH/services/RuleServices.h"
#include "client/SendMsg.h"
#include "client/utils/Armatures.h"
#include "client/utils/Effects.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Armature.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kThrowerArmature = "ani_jiemianeffect_tianjiangyuanbaorenwu";
constexpr const char* kGameMusic = "BGM_crazydrop";
constexpr const char* kHubMusic = "BGM_Main";
constexpr const char* kWinSound = "eft_result_win";
constexpr const char* kBoard = "img_bg";

// Batches: the pause shrinks with the objects thrown, down to about 0.6 s from the 120th on.
constexpr double kObjectsPerSpeedLevel = 30;
// With 30 objects to a level, this level is reached at the 120th.
constexpr double kTopSpeedLevel = 4;
constexpr double kBatchPause = 0.6;
constexpr double kPausePerLevel = 0.2;
constexpr double kPauseJitter = 0.01;
// The last second throws nothing.
constexpr double kNoThrowSeconds = 1;

// Throws: each batch cuts the width into columns; objects rise above the top and fall back.
constexpr double kColumnMargin = 50;
constexpr double kAboveTop = 100;
constexpr double kRiseSpeed = 500;
constexpr double kEaseRate = 2;
// Objects leave the thrower almost invisibly small and grow to full size on the way up.
constexpr double kThrownScale = 0.01;

// A catch effect's last movement follows its second this long after.
constexpr double kEffectHold = 2;

// The result board.
constexpr double kBoardFromScale = 0.8;
constexpr double kBoardFadeSeconds = 0.2;
constexpr double kBoardOvershoot = 1.05;
constexpr double kBoardSettleSeconds = 0.1;
constexpr double kCell = 100;
constexpr int kColumns = 4;
constexpr double kColumnGap = 20;
constexpr double kRowGap = 10;
constexpr double kRowHeight = 110;
constexpr double kIconFromScale = 0.5;
constexpr double kIconStep = 0.05;
constexpr double kIconFadeSeconds = 0.1;
constexpr double kIconOvershoot = 1.1;
constexpr double kIconSettleSeconds = 0.05;
constexpr double kMultiplierAfterItems = 0.3;
constexpr double kClosableAfter = 0.1;

std::string clockText(double secondsLeft) {
    // Rounded down and kept from going below zero: 65.9 seconds reads "01:05".
    const int left = std::max(static_cast<int>(std::floor(secondsLeft)), 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}

// A negative count from the server becomes 0, so the total matches the order that `drawDropOrder`
// returns.
int countOf(int value) {
    return std::max(value, 0);
}

} // namespace

clsCrazyDropPage::clsCrazyDropPage() : clsBasePage(kLayout) {
    setTag(kTagCrazyDropPage);
    if (auto* result = getwidget<ui::Widget>(ui_.get(), "pnl_result")) {
        result->setVisible(false);
        // The tap handler is in place from the start, but `closeIfDone` ignores taps until the
        // board has finished.
        addTouchEndEvent(*result, [this](ui::Widget&) { closeIfDone(); });
    }
    if (auto* thrower = getwidget(ui_.get(), "pnl_thrower")) {
        engine::ArmaturePtr armature = addArmature(kThrowerArmature);
        armature->setPosition(thrower->contentSize().width / 2, 0);
        armature->playByIndex(0);
        thrower->addChild(armature);
    }
    update();
    fsm::Config machine;
    machine.initial = "StateReady";
    // The states form a single line with no way back, so one page plays one game.
    machine.events = {{"Play", {"StateReady"}, "StatePlay"},
                      {"DropEnd", {"StatePlay"}, "StateDropEnd"},
                      {"Result", {"StateDropEnd"}, "StateResult"}};
    machine.onChange = [this](const fsm::Transition& change) {
        onchangestate(change);
    };
    machine.name = "crazy drop";
    setupStateMachine(std::move(machine));
    if (auto* background = getwidget<ui::Widget>(ui_.get(), kBoard)) {
        // The callback below depends on the background taking touches.
        background->setTouchEnabled(true);
        // Catching takes the raw touch down: no debounce, no click sound, every finger counts.
        background->setTouchCallback(
            [this](engine::Node&, engine::TouchPhase phase, const engine::Touch& touch) {
                if (phase == engine::TouchPhase::Began) {
                    catchAt(touch.location);
                }
            });
    }
}

void clsCrazyDropPage::show() {
    addToRunningScene();
}

void clsCrazyDropPage::onEnter() {
    clsBasePage::onEnter();
    playBGM(kGameMusic);
    if (auto* root = dynamic_cast<ui::Panel*>(ui_.get())) {
        // The layout must be settled before the thrower's position is read below, or throws would
        // start from where it stood before.
        root->doLayout();
    }
    if (engine::Node* thrower = getwidget(ui_.get(), "pnl_thrower")) {
        const engine::Vec2 corner = thrower->parent()->convertToWorldSpace(thrower->position());
        // The middle of the thrower's lower edge in world coordinates, with its position taken as
        // the lower left corner.
        throwerPosition_ = {corner.x + thrower->contentSize().width / 2, corner.y};
    }
}

void clsCrazyDropPage::onCleanup() {
    // The timer's callback uses this page and must not run once it is torn down.
    unschedule(tick_);
    engine::textureCache().removeUnusedTextures();
    playBGM(kHubMusic);
    clsBasePage::onCleanup();
}

void clsCrazyDropPage::update() {
    setNumberValue(ui_.get(), WidgetPath{"img_gem", "lbt_num"}, pickupedGem_);
    setNumberValue(ui_.get(), WidgetPath{"img_gold", "lbt_num"}, pickupedGold_);
    setNumberValue(ui_.get(), WidgetPath{"img_shit", "lbt_num"}, pickupedShit_);
    setNumberValue(ui_.get(), WidgetPath{"img_box", "lbt_num"}, pickupedBox_);
}

int clsCrazyDropPage::pickuped(DropItemType type) const {
    switch (type) {
    case DropItemType::GEM:
        return pickupedGem_;
    case DropItemType::GOLD:
        return pickupedGold_;
    case DropItemType::SHIT:
        return pickupedShit_;
    case DropItemType::BOX:
        return pickupedBox_;
    }
    // Reached only by a value outside the four kinds.
    return 0;
}

// The pointers do not own the objects; one is good only until its object lands or is caught.
std::vector<clsDropItem*> clsCrazyDropPage::visibleItems() const {
    std::vector<clsDropItem*> items;
    for (const DropItemPtr& item : visibleItems_) {
        items.push_back(item.get());
    }
    return items;
}

// The total and the order must both be set before `start`, because the ticks read them to tell
// when to throw and when to end.
void clsCrazyDropPage::onRecievedMsg(const crazyDropResponse& message) {
    crazyDropMsg_ = message;
    const DropCounts counts{countOf(message.gemnum()), countOf(message.goldnum()), countOf(message.shitnum()),
                            countOf(message.boxnum())};
    totalNum_ = counts.gems + counts.gold + counts.bombs + counts.chests;
    dropItemTypes_ = drawDropOrder(counts);
    start();
}

void clsCrazyDropPage::start() {
    // Cancels an earlier timer first, so two can never advance the game time together.
    unschedule(tick_);
    tick_ = schedule([this](double dt) { onTick(dt); }, kTickSeconds);
    doEvent("Play");
}

void clsCrazyDropPage::onTick(double dt) {
    // The timer keeps firing after play ends; from then on its ticks do nothing.
    if (getState() != "StatePlay") {
        return;
    }
    time_ = std::min(time_ + dt, kGameSeconds);
    setNumberValue(ui_.get(), "lba_time", clockText(kGameSeconds - time_));
    // A fractional level, so the pause shrinks smoothly: an index of 45 gives 1.5.
    dropSpeedLevel_ = std::min(dropIndex_ / kObjectsPerSpeedLevel, kTopSpeedLevel);
    // `dropIndex_` is the 1-based number of the next object, so passing the total means that all
    // have been thrown. The event changes the state at once, which the test before
    // `createDropItem` relies on to prevent a throw in this same tick.
    if (dropIndex_ > totalNum_ || time_ >= kGameSeconds) {
        doEvent("DropEnd");
    }
    if (!bCanPickup_) {
        // Counts the time since a bomb was caught; catching is allowed again after `kStunSeconds`.
        shitStopCount_ += dt;
        if (shitStopCount_ >= kStunSeconds) {
            shitStopCount_ = 0;
            bCanPickup_ = true;
        }
    }
    const int jitter = ruleRandom(1, 10);
    // At level 0 the pause is 0.6 + 4 * 0.2 = 1.4 seconds less the jitter, so 1.30 to 1.39; at
    // level 4 it is 0.50 to 0.59. The jitter is drawn anew on every tick.
    if (time_ <= lastTime_ + kBatchPause + (kTopSpeedLevel - dropSpeedLevel_) * kPausePerLevel -
                     jitter * kPauseJitter) {
        return;
    }
    lastTime_ = time_;
    if (kGameSeconds - time_ > kNoThrowSeconds && getState() == "StatePlay") {
        createDropItem();
    }
}

void clsCrazyDropPage::createDropItem() {
    // Two to four columns, with one object thrown into each.
    const int columns = 1 + ruleRandom(1, 3);
    for (int column = 1; column <= columns; ++column) {
        // The objects can run out in the middle of a batch.
        if (dropIndex_ > static_cast<int>(dropItemTypes_.size())) {
            return;
        }
        throwItem(column, columns);
    }
}

// Throws the next object from the thrower to a random point above the screen in its column, then
// lets it fall. The rise and fall are actions on the object itself, so catching it only has to
// stop those.
void clsCrazyDropPage::throwItem(int column, int columns) {
    const double width = g_windowsSize.width;
    const double height = g_windowsSize.height;
    // The random width left once both margins are taken off. A width of 960 in 3 columns gives 320
    // - 100 = 220, so column 2 places its objects between x = 371 and 590. Very narrow columns
    // still get a range of at least 1.
    const int span = static_cast<int>(std::floor(width / columns - 2 * kColumnMargin));
    const engine::Vec2 top{kColumnMargin + ruleRandom(1, std::max(span, 1)) + width * (column - 1) / columns,
                           height + kAboveTop + ruleRandom(1, 100)};
    auto item = std::make_shared<clsDropItem>(dropItemTypes_[static_cast<std::size_t>(dropIndex_ - 1)]);
    item->setAnchorPoint({0.5, 0.5});
    engine::Vec2 start = throwerPosition_;
    engine::Vec2 target = top;
    // Both points are in world coordinates, while the object is positioned inside `ui_`.
    ui_->convertToNodeSpace(throwerPosition_, start);
    ui_->convertToNodeSpace(top, target);
    item->setPosition(start);
    item->setScale(kThrownScale);
    // A successful `pickup` on the object comes back to the page here, where it is counted.
    item->addPickupListener([this](clsDropItem& caught) { pickup(caught); });
    // Inside the layout's root, under the result panel.
    ui_->addChild(item, kItemZOrder);
    // Moves on only after the kind has been read from the order above.
    ++dropIndex_;
    visibleItems_.push_back(item);

    // Time is distance over speed: with a height of 640 and the thrower at 240, the rise is (740 -
    // 240) / 500 = 1 second. The fall covers the height plus 100 at the speed of the object's
    // kind.
    const double rise = (height + kAboveTop - throwerPosition_.y) / kRiseSpeed;
    const double fall = (height + kAboveTop) / item->speed();
    // A plain pointer is enough, since the action belongs to the object; a shared pointer in the
    // object's own action would keep it alive through itself.
    clsDropItem* thrown = item.get();
    item->runAction(
        engine::sequence(engine::spawn(engine::easeOut(engine::moveTo(rise, target), kEaseRate),
                                       engine::easeOut(engine::scaleTo(rise, 1), kEaseRate),
                                       engine::easeOut(engine::rotateBy(rise, 360), kEaseRate)),
                         engine::easeIn(engine::moveBy(fall, {0, -(height + kAboveTop)}), kEaseRate),
                         engine::callFunc([this, thrown] { land(*thrown); })));
}

// Serves both missed and caught objects. The list lets go first while the parent still holds the
// object, so `item` is still valid for the second step.
void clsCrazyDropPage::land(clsDropItem& item) {
    std::erase_if(visibleItems_, [&item](const DropItemPtr& shown) { return shown.get() == &item; });
    item.removeFromParent();
}

// Tests every falling object against a square around its centre, so one touch can catch several
// that overlap.
void clsCrazyDropPage::catchAt(engine::Vec2 point) {
    const double half = kCatchSide / 2;
    // The objects as they stand when the touch begins: a catch changes the list.
    const std::vector<DropItemPtr> falling = visibleItems_;
    for (const DropItemPtr& item : falling) {
        // Tested for each object, not once: a bomb caught by this touch also stops it from
        // catching the objects after it.
        if (!bCanPickup_) {
            return;
        }
        // An object taken out of the scene earlier in this loop is still in the copied list and
        // must be passed over.
        if (item->parent() == nullptr) {
            continue;
        }
        // The touch is in world coordinates, so the object's position is converted to match.
        const engine::Vec2 at = item->parent()->convertToWorldSpace(item->position());
        if (std::abs(at.x - point.x) <= half && std::abs(at.y - point.y) <= half) {
            item->pickup();
        }
    }
}

void clsCrazyDropPage::pickup(clsDropItem& item) {
    const DropItemType type = item.dropItemType();
    switch (type) {
    case DropItemType::GEM:
        ++pickupedGem_;
        break;
    case DropItemType::GOLD:
        ++pickupedGold_;
        break;
    case DropItemType::SHIT:
        ++pickupedShit_;
        // A bomb blocks catching, and clearing the count gives the stun its full length.
        bCanPickup_ = false;
        shitStopCount_ = 0;
        break;
    case DropItemType::BOX:
        ++pickupedBox_;
        break;
    }
    // Copied before the object is removed, so the effect appears where it was caught.
    engine::Vec2 at = item.position();
    playCatchEffect(type, at);
    // Stops the flight, so its closing step does not land the object a second time.
    item.stopAllActions();
    land(item);
    update();
}

// Plays movement "1" at the catch, in the same `ui_` coordinates as the object. An effect with
// more movements goes on to "2" and, after the hold, to "3"; the effect removes itself after "3",
// or after "1" if that is its only movement.
void clsCrazyDropPage::playCatchEffect(DropItemType type, engine::Vec2 at) {
    const DropItemKind& kind = dropItemKind(type);
    engine::ArmaturePtr effect = addArmature(kind.catchEffect);
    effect->setPosition(at);
    ui_->addChild(effect, kEffectZOrder);
    effect->setMovementEventCallback(
        [](engine::Armature& armature, engine::MovementEvent event, const std::string& movement) {
            if (event != engine::MovementEvent::Complete) {
                return;
            }
            if (movement == "1" && armature.movementCount() > 1) {
                armature.play("2");
                // The delay runs on the effect itself, so the captured reference belongs to the
                // node that carries the action.
                armature.runAction(engine::sequence(engine::delayTime(kEffectHold),
                                                    engine::callFunc([&armature] { armature.play("3"); })));
                return;
            }
            if (movement == "1" || movement == "3") {
                armature.runAction(engine::removeSelf());
            }
        });
    effect->play("1");
    playSoundEfc(kind.catchSound);
}

void clsCrazyDropPage::onchangestate(const fsm::Transition& change) {
    if (change.event == "DropEnd") {
        // Objects still in the air go on falling through this delay and can be caught, since
        // `catchAt` does not look at the state. The report is sent only afterwards and so includes
        // them.
        runAction(engine::sequence(engine::delayTime(kResultDelay),
                                   engine::callFunc([this] { doEvent("Result"); })));
    } else if (change.event == "Result") {
        sendReport();
    }
}

// Sends the counts of what was caught, not the order thrown; the rewards come back in the answer.
void clsCrazyDropPage::sendReport() {
    crazyDropRewardRequest report;
    report.set_gemnum(pickupedGem_);
    report.set_shitnum(pickupedShit_);
    report.set_goldnum(pickupedGold_);
    report.set_boxnum(pickupedBox_);
    sendMsg("crazyDropRewardRequest", report, kRewardAnswer);
}

void clsCrazyDropPage::showBoard() {
    setWidgetVisible(ui_.get(), "pnl_result", true);
    setNumberValue(ui_.get(), WidgetPath{"pnl_result", kBoard, "lba_gem"}, 0);
    setNumberValue(ui_.get(), WidgetPath{"pnl_result", kBoard, "lba_gold"}, 0);
    // Kept equal to the zeros just written to the labels, because `rollTo` compares its goal with
    // these values.
    shownGem_ = 0;
    shownGold_ = 0;
    setWidgetVisible(ui_.get(), WidgetPath{"pnl_result", kBoard, "img_shuangbeijiangli"}, false);
    auto* board = getwidget<ui::Widget>(ui_.get(), WidgetPath{"pnl_result", kBoard});
    if (board == nullptr) {
        return;
    }
    // Scaling works around the anchor, so the board has to be anchored at its centre to grow from
    // the middle.
    adjustAnchorPointToCenter(*board);
    ::setCascadeOpacityEnabled(*board, true);
    // The layout's own scale is the end value: the board goes from 80% of it to 105%, then settles
    // at 100%.
    const double scale = board->scaleX();
    board->setOpacity(0);
    board->setScale(scale * kBoardFromScale);
    board->runAction(
        engine::sequence(engine::spawn(engine::fadeIn(kBoardFadeSeconds),
                                       engine::scaleTo(kBoardFadeSeconds, scale * kBoardOvershoot)),
                         engine::scaleTo(kBoardSettleSeconds, scale)));
}

// Runs a number up to its goal and hands the next step to `addNumber`. `lba_gem` uses the gem
// value, and any other label uses the gold one. With the label missing, the step still follows, so
// the sequence does not stall.
void clsCrazyDropPage::rollTo(const char* label, double goal, std::function<void()> then) {
    double& shown = std::string_view(label) == "lba_gem" ? shownGem_ : shownGold_;
    auto* widget = getwidget<ui::Widget>(ui_.get(), WidgetPath{"pnl_result", kBoard, label});
    // A roll to the value shown is no roll: the next step follows at once.
    if (widget == nullptr || goal == shown) {
        shown = goal;
        then();
        return;
    }
    // Stored when the roll begins, so a later roll of the same label is compared with this goal.
    shown = goal;
    addNumber(*widget, goal, std::move(then));
}

void clsCrazyDropPage::onRecievedResultMsg(const crazyDropRewardResponse& message) {
    // The later steps run after this call may have returned, so they read this copy and not
    // `message`.
    resultMsg_ = message;
    showBoard();
    playSoundEfc(kWinSound);
    rollTo("lba_gem", message.gem(),
           [this] { rollTo("lba_gold", resultMsg_->gold(), [this] { layOutItems(); }); });
}

// Lays the rewards out in four columns and brings them in one after another. Without the list no
// icons are made, but the multiplier step is still scheduled so that the board can be closed.
void clsCrazyDropPage::layOutItems() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), WidgetPath{"pnl_result", kBoard, "slv_item"});
    const int count = resultMsg_->items_size();
    if (list != nullptr) {
        // Rounds up, so 5 items take 2 rows. The inner height never shrinks below its present
        // size.
        const int rows = (count + kColumns - 1) / kColumns;
        const engine::Size inner = list->innerContainerSize();
        const double height = std::max(rows * kRowHeight, inner.height);
        list->setInnerContainerSize({inner.width, height});
        for (int k = 1; k <= count; ++k) {
            const RewardMsg& reward = resultMsg_->items(k - 1);
            const int column = (k - 1) % kColumns + 1;
            const int row = (k + kColumns - 1) / kColumns;
            auto icon = getItemIcon(kIconTypeMsgTouchItem, static_cast<Enum_LootType>(reward.type()),
                                    reward.value(), static_cast<double>(reward.count()));
            // Centres are 120 apart across and 110 down: column 2 lies at 10 + 150 + 20 = 180, and
            // row 2 at 170 below the top.
            icon->setPosition(kColumnGap / 2 + (column - 0.5) * kCell + (column - 1) * kColumnGap,
                              height - (kRowGap + (row - 0.5) * kCell + (row - 1) * kRowGap));
            ::setCascadeOpacityEnabled(*icon, true);
            icon->setVisible(false);
            icon->setScale(kIconFromScale);
            icon->setOpacity(0);
            // Each icon waits 0.05 seconds longer than the one before, so the third starts after
            // 0.1.
            icon->runAction(engine::sequence(engine::delayTime((k - 1) * kIconStep), engine::show(),
                                             engine::spawn(engine::fadeIn(kIconFadeSeconds),
                                                           engine::scaleTo(kIconFadeSeconds, kIconOvershoot)),
                                             engine::scaleTo(kIconSettleSeconds, 1)));
            list->innerContainer().addChild(icon);
            // Added in the order of the answer's items; `applyMultiplier` matches icons to items
            // by index.
            itemIcons_.push_back(std::move(icon));
        }
    }
    // Waits for the last icon's start plus 0.3 seconds, which is 0.8 for 10 items.
    runAction(engine::sequence(engine::delayTime(count * kIconStep + kMultiplierAfterItems),
                               engine::callFunc([this] { applyMultiplier(); })));
}

void clsCrazyDropPage::applyMultiplier() {
    const int times = resultMsg_->times();
    // A multiplier of 1 or less changes no numbers; the board just becomes closable shortly after.
    if (times <= 1) {
        runAction(engine::sequence(engine::delayTime(kClosableAfter),
                                   engine::callFunc([this] { bCanDestroy_ = true; })));
        return;
    }
    auto* badge = getwidget<ui::Widget>(ui_.get(), WidgetPath{"pnl_result", kBoard, "img_shuangbeijiangli"});
    // The later steps hang on the badge's animation, so without a badge closing is allowed right
    // here.
    if (badge == nullptr) {
        bCanDestroy_ = true;
        return;
    }
    badge->setVisible(true);
    runShadowAction(*badge, 1.5, 1, [this, times] {
        // Set before the rolls start, so the player may close the board while the numbers are
        // still running.
        bCanDestroy_ = true;
        // The roll continues from the value on show: 50 gems with a multiplier of 2 run from 50 to
        // 100. Gems and gold start together here, and the icon counts change after the gold.
        rollTo("lba_gem", static_cast<double>(resultMsg_->gem()) * times, [] {});
        rollTo("lba_gold", static_cast<double>(resultMsg_->gold()) * times, [this, times] {
            // Runs over the icons made, not the items received, because a missing list leaves no
            // icons.
            for (std::size_t i = 0; i < itemIcons_.size(); ++i) {
                const RewardMsg& reward = resultMsg_->items(static_cast<int>(i));
                // An item sent without a count stands for one, so a multiplier of 2 shows 2.
                const double count = reward.has_count() ? static_cast<double>(reward.count()) : 1;
                if (clsIcon* icon = itemIcons_[i]->icon.get()) {
                    icon->setNormalCount(count * times);
                }
            }
        });
    });
}

// With no reward to show, the board appears with zeros and can be closed at once, since none of
// the steps that normally allow closing will run.
void clsCrazyDropPage::onReportRefused() {
    resultMsg_ = crazyDropRewardResponse{};
    showBoard();
    bCanDestroy_ = true;
}

void clsCrazyDropPage::closeIfDone() {
    if (bCanDestroy_) {
        destroy();
    }
}
