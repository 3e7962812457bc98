/*
 * Runs the gem bowl as a state machine: ready, playing, showing, result, and back through "Check"
 * to ready or used up. invest only sends the request; gotResult starts the reveal, in which roll
 * spins the digits and fix settles them one by one until collect may hand over the gems. update
 * redraws the labels for the current state, after followRecord has matched that state to the
 * counter and the end time in g_User. finalValue_ carries the win from the answer to the
 * collection, and fixing_ is the lowest digit still rolling.
 */
#include "client/pages/activity/wealth/CornucopiaSubPage.h"

#include "CH/ch_activity/Cornucopia.h"
#include "CH/services/RuleServices.h"
#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <activity.pb.h>

namespace {

constexpr const char* kInvest = "btn_jubao";
constexpr engine::Color3 kDark{88, 88, 88};
constexpr engine::Color3 kBright{255, 255, 255};
constexpr int kShownBeforeReveal = 8;

// Digits are numbered from the right: 1 is the units, 2 the tens.
std::string digitName(int digit) {
    return "lba_result_Gem" + std::to_string(digit);
}

int investmentsMade() {
    return g_User.cornucopiaCount.value_or(0);
}

// Rounds down and never goes below 0, so the last part of a second already counts as over, as does
// a record without an end time.
std::int64_t secondsLeft() {
    const double left = static_cast<double>(g_User.cornucopiaCD.value_or(0)) - getClientTime();
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(left)));
}

// Whole days are left out because update shows them in their own label: 90061 seconds give one day
// there and "01:01:01" here.
std::string clockText(std::int64_t left) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left % 86400 / 3600),
                  static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
    return text;
}

// Exponent 0 gives 1, which fix needs for the units digit. A 32-bit int holds powers up to 9,
// which limits how many digits the page can have.
int powerOfTen(int exponent) {
    int value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

clsCornucopiaSubPage::clsCornucopiaSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityCornucopiaPage);
    addButtonStyleAndEvent(ui_.get(), WidgetPath{kPanel, kInvest}, [this](ui::Widget&) { invest(); });
    if (const std::optional<CornucopiaUse> tier = ch_getCornucopiaCost(investmentsMade())) {
        setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_result_Gem"}, tier->gemCost);
    }
    // The whole panel takes the tap that collects; collect ignores it in any state but
    // "StateResult".
    if (auto* panel = getwidget<ui::Widget>(ui_.get(), kPanel)) {
        addTouchEndEvent(*panel, [this](ui::Widget&) { collect(); });
    }
    for (int digit = 1; digit <= kDigits; ++digit) {
        engine::ArmaturePtr spark = addArmature(kSpark);
        // A spark shows while it plays, over its digit.
        spark->setVisible(false);
        spark->setMovementEventCallback(
            [](engine::Armature& played, engine::MovementEvent event, const std::string&) {
                if (event == engine::MovementEvent::Complete) {
                    played.setVisible(false);
                }
            });
        if (engine::Node* label = getwidget(ui_.get(), WidgetPath{kPanel, digitName(digit)})) {
            spark->setPosition(label->contentSize().width / 2, label->contentSize().height / 2);
            label->addChild(spark);
        }
        // Stored even when its label is missing, because fix uses the entry without a check.
        armatures_[static_cast<std::size_t>(digit - 1)] = spark;
    }
    // The bowl's glow: from a reveal ("1", then "2" until collecting) to the end of "3".
    armature_ = addArmature(kBowl);
    armature_->setVisible(false);
    armature_->setMovementEventCallback(
        [](engine::Armature& bowl, engine::MovementEvent event, const std::string& movement) {
            if (event == engine::MovementEvent::Complete && movement == "1") {
                bowl.play("2");
            } else if (event == engine::MovementEvent::Complete && movement == "3") {
                bowl.setVisible(false);
            }
        });
    if (engine::Node* bowl = getwidget(ui_.get(), "img_jubaopen")) {
        armature_->setPosition(bowl->contentSize().width / 2, bowl->contentSize().height / 2);
        bowl->addChild(armature_);
    }
    fsm::Config machine;
    machine.initial = "StateReady";
    const std::string any(fsm::kAnyState);
    // "Show" and "Result" are accepted only from the state just before them, which keeps the
    // reveal in order; the others may come from any state. The names are matched as text, so
    // "Readay" must be spelled here as it is in onchangestate.
    machine.events = {{"Play", {any}, "StatePlaying"},
                      {"Show", {"StatePlaying"}, "StateShowing"},
                      {"Result", {"StateShowing"}, "StateResult"},
                      {"Check", {any}, "StateCheck"},
                      {"Readay", {any}, "StateReady"},
                      {"TimeOut", {any}, "StateTimeOut"},
                      {"MaxCount", {any}, "StateMaxCount"}};
    machine.onChange = [this](const fsm::Transition& change) {
        onchangestate(change);
    };
    machine.name = "cornucopia";
    setupStateMachine(std::move(machine));
    // Needs the machine set up above. "Check" settles whether the page starts ready or used up,
    // and only then can update draw the matching labels.
    doEvent("Check");
    update();
}

// The investment waits for the server: only its answer starts the reveal, so a refusal (its tip
// shown) leaves the page ready for another tap.
void clsCornucopiaSubPage::invest() {
    if (getState() != "StateReady") {
        return;
    }
    sendMsg("cornucopiaRequest", cornucopiaRequest{}, kAnswer);
}

void clsCornucopiaSubPage::collect() {
    if (getState() != "StateResult") {
        return;
    }
    // The win is shown before "Check", which resets the digits and leaves the result state, so a
    // second tap pays out nothing more. Playing "3" then replaces the glow that repeats until now
    // and hides the bowl when it ends.
    awardShow(Enum_LootType::Gem, 0, finalValue_);
    doEvent("Check");
    armature_->setVisible(true);
    armature_->play("3");
}

// Only "Check" is acted on. The events sent from here come back into this same function and return
// at the first test, so there is no endless recursion.
void clsCornucopiaSubPage::onchangestate(const fsm::Transition& change) {
    if (change.event != "Check") {
        return;
    }
    if (investmentsMade() >= VAR_CORNUCOPIA_MAX) {
        doEvent("MaxCount");
        return;
    }
    doEvent("Readay");
    for (int digit = 1; digit <= kDigits; ++digit) {
        setDigit(digit, kShownBeforeReveal);
    }
}

// Returns true when the page shows an end mark and the caller has nothing more to draw.
bool clsCornucopiaSubPage::followRecord() {
    const std::string& state = getState();
    const bool used = investmentsMade() >= VAR_CORNUCOPIA_MAX;
    const bool over = secondsLeft() == 0;
    // The record push of an investment comes before its answer, which then reveals it.
    const bool investing = g_eventResponse.isPending(kAnswer);
    // Only the ready state gives way to the used-up one here. During a reveal the counter may
    // already be at its maximum, and leaving then would cut the reveal short; collect reaches the
    // used-up state through "Check" instead.
    if (used && state == "StateReady" && !investing) {
        doEvent("MaxCount");
    } else if (!used && !over && (state == "StateMaxCount" || state == "StateTimeOut")) {
        // A new event round: the counter and the labels start again.
        doEvent("Check");
        setWidgetVisible(ui_.get(), kPanel, true);
        setWidgetVisible(ui_.get(), "img_over", false);
        setWidgetVisible(ui_.get(), "img_timeout", false);
    }
    // Tested before the time, so a page whose investments are used up keeps that mark even after
    // the event has ended.
    if (getState() == "StateMaxCount") {
        showEnd("img_over");
        return true;
    }
    if (over && getState() != "StateTimeOut") {
        doEvent("TimeOut");
    }
    if (getState() == "StateTimeOut") {
        showEnd("img_timeout");
        return true;
    }
    return false;
}

void clsCornucopiaSubPage::showEnd(const char* mark) {
    setWidgetVisible(ui_.get(), kPanel, false);
    setWidgetVisible(ui_.get(), mark, true);
}

void clsCornucopiaSubPage::update() {
    // Hidden first and shown again only for the playing and ready states, so the end states and a
    // running reveal need no code of their own for it.
    setWidgetVisible(ui_.get(), WidgetPath{kPanel, kInvest}, false);
    if (followRecord()) {
        return;
    }
    const std::int64_t left = secondsLeft();
    setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_day"}, static_cast<double>(left / 86400));
    setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_time"}, clockText(left));
    const std::string& state = getState();
    if (state == "StatePlaying") {
        setWidgetVisible(ui_.get(), WidgetPath{kPanel, kInvest}, true);
        return;
    }
    if (state == "StateShowing") {
        // The record already contains the win, so it is held back until collected: with 1500 gems
        // in the record and a win of 300, the label reads 1200.
        setNumberValueOther(ui_.get(), WidgetPath{kPanel, "lba_yuanbao"},
                            static_cast<double>(g_User.gem.value_or(0) - finalValue_));
        return;
    }
    // Leaves the labels as the reveal last drew them, so neither the win nor the next tier's price
    // shows before the tap that collects.
    if (state == "StateResult") {
        return;
    }
    if (state == "StateReady") {
        setWidgetVisible(ui_.get(), WidgetPath{kPanel, kInvest}, true);
    }
    // The number made so far selects the next tier. When there is none, the labels keep their old
    // values.
    if (const std::optional<CornucopiaUse> tier = ch_getCornucopiaCost(investmentsMade())) {
        setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_costGem"}, tier->gemCost);
        setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_getGem"}, tier->highestReturn);
        setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_cishu"}, VAR_CORNUCOPIA_MAX - investmentsMade());
        setNumberValue(ui_.get(), WidgetPath{kPanel, "lba_vipLv"}, ":" + std::to_string(tier->vipNeeded));
        setNumberValueOther(ui_.get(), WidgetPath{kPanel, "lba_yuanbao"},
                            static_cast<double>(g_User.gem.value_or(0)));
    }
}

void clsCornucopiaSubPage::gotResult(int gems) {
    // Both are needed in this order, because "Show" is accepted only from "StatePlaying".
    doEvent("Play");
    doEvent("Show");
    finalValue_ = std::max(gems, 0);
    fixing_ = 1;
    setInvestEnabled(false);
    armature_->setVisible(true);
    armature_->play("1");
    setNumberValueOther(ui_.get(), WidgetPath{kPanel, "lba_yuanbao"},
                        static_cast<double>(g_User.gem.value_or(0)));
    std::vector<engine::ActionPtr> steps;
    // Each step is a pause and a call, and one closing pause follows, hence twice the steps plus
    // one.
    steps.reserve(2 * kSteps + 1);
    for (int i = 1; i <= kSteps; ++i) {
        steps.push_back(engine::delayTime(kStepSeconds));
        // The first digit settles at step kRollSteps + kFixEvery and the others follow every
        // kFixEvery steps; the remaining steps roll. kSteps must reach kRollSteps + kDigits *
        // kFixEvery, or the last digit would never settle and the win could not be collected.
        const bool fixes = i > kRollSteps && (i - kRollSteps) % kFixEvery == 0;
        steps.push_back(engine::callFunc([this, fixes] { fixes ? fix() : roll(); }));
    }
    steps.push_back(engine::delayTime(kEndPause));
    runAction(engine::sequence(std::move(steps)));
}

// Every digit not fixed yet shows 1 to 9, never 0.
void clsCornucopiaSubPage::roll() {
    for (int digit = fixing_; digit <= kDigits; ++digit) {
        setDigit(digit, ruleRandom(1, 9));
    }
}

void clsCornucopiaSubPage::fix() {
    // Steps that fall due after the last digit has settled do nothing.
    if (fixing_ > kDigits) {
        return;
    }
    const int digit = fixing_++;
    // For 305, digit 1 is 305 % 10 / 1 = 5, digit 2 is 305 % 100 / 10 = 0 and digit 3 is 305 %
    // 1000 / 100 = 3. Places beyond the number show 0.
    setDigit(digit, finalValue_ % powerOfTen(digit) / powerOfTen(digit - 1));
    engine::Armature& spark = *armatures_[static_cast<std::size_t>(digit - 1)];
    spark.setVisible(true);
    spark.playByIndex(0);
    // The last digit ends the reveal: the button is enabled again and "Result" opens the way for
    // collect.
    if (digit == kDigits) {
        setInvestEnabled(true);
        doEvent("Result");
    }
}

void clsCornucopiaSubPage::setDigit(int digit, int value) {
    setNumberValue(ui_.get(), WidgetPath{kPanel, digitName(digit)}, value);
}

void clsCornucopiaSubPage::setInvestEnabled(bool enabled) {
    if (auto* button = getwidget<ui::Button>(ui_.get(), WidgetPath{kPanel, kInvest})) {
        button->setEnabled(enabled);
        // Passes the tint on to the button's children, so that its caption darkens along with it.
        button->setCascadeColorEnabled(true);
        button->setColor(enabled ? kBright : kDark);
    }
}
