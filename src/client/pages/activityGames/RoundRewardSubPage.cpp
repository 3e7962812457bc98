/*
 * Shows the prizes still flagged in the player record and walks a highlight over them until it
 * stops on the slot the server drew. The button sends the request; its answer calls start(), which
 * works out the number of steps, and update(dt) then calls step() whenever the wait has passed.
 * The last step goes to stopOn(), whose burst ends in showPrize(). roundIndexs_ holds the slots
 * being walked, so updateItems() must have run before start(). After a spin the page stays in
 * StateStop until update() finds a changed record and sends Reset.
 */
#include "client/pages/activityGames/RoundRewardSubPage.h"

#include "CH/ch_activity/RoundReward.h"
#include "client/SendMsg.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionInstant.h"

#include <algorithm>
#include <string>

#include <activity.pb.h>

namespace {

constexpr const char* kBoard = "pnl_show";
constexpr const char* kSpin = "ani_jiemianeffect_yanzhouyi";
constexpr const char* kBurst = "ani_jiemianeffect_yanzhouyibao";
constexpr double kPrizeScale = 0.9;

std::string slotName(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

// Slots count from 1 and bits from 0: flags of 5, binary 101, put slots 1 and 3 on the board.
bool onBoard(int flags, int slot) {
    return (flags & (1 << (slot - 1))) != 0;
}

} // namespace

clsRoundRewardSubPage::clsRoundRewardSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityRoundRewardPage);
    addButtonStyleAndEvent(ui_.get(), WidgetPath{kBoard, "btn_kaishi"}, [](ui::Widget&) {
        sendMsg("roundRewardRequest", roundRewardRequest{}, kRoundRewardAnswer);
    });
    updateItems();
    setItemSelected(0);
    takeSnapshot();
    fsm::Config machine;
    machine.initial = "StateReady";
    // A spin can begin only in StateReady and stop only from StatePlaying, while Reset works from
    // any state and so also ends a spin under way.
    machine.events = {{"Play", {"StateReady"}, "StatePlaying"},
                      {"Stop", {"StatePlaying"}, "StateStop"},
                      {"Reset", {std::string(fsm::kAnyState)}, "StateReady"}};
    machine.onChange = [this](const fsm::Transition& change) {
        onchangestate(change);
    };
    machine.name = "round reward";
    armature_ = addArmature(kSpin);
    armature_->setVisible(false);
    if (engine::Node* centre = getwidget(ui_.get(), WidgetPath{kBoard, "img_taiji"})) {
        armature_->setPosition(centre->contentSize().width / 2, centre->contentSize().height / 2);
        centre->addChild(armature_);
    }
    setupStateMachine(std::move(machine));
}

// update() compares the record with this copy, so a change resets the board once and not on every
// tick.
void clsRoundRewardSubPage::takeSnapshot() {
    roundRewardFlag_ = g_User.roundRewardFlag;
    roundReward_ = g_User.roundReward;
}

void clsRoundRewardSubPage::updateItems() {
    roundIndexs_.clear();
    const int flags = g_User.roundRewardFlag.value_or(0);
    const std::vector<RewardRecord> prizes = ch_getRoundRewards();
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Node* panel = getwidget(ui_.get(), WidgetPath{kBoard, slotName("pnl_icon0", slot)});
        if (panel == nullptr) {
            continue;
        }
        // Emptied before the flag is tested, so a prize that has left the board loses its icon
        // too.
        panel->removeAllChildren();
        if (!onBoard(flags, slot) || slot > static_cast<int>(prizes.size())) {
            continue;
        }
        // Slots are added in rising order, and slots without a prize are left out, so the
        // highlight never steps onto an empty place.
        roundIndexs_.push_back(slot);
        const RewardRecord& prize = prizes[static_cast<std::size_t>(slot - 1)];
        auto icon = getItemIcon(kIconTypeMsgTouchItem, prize.type, prize.value, prize.count);
        icon->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
        icon->setScale(kPrizeScale);
        panel->addChild(icon);
    }
}

// Slot 0 matches no highlight and so hides them all.
void clsRoundRewardSubPage::setItemSelected(int slot) {
    for (int i = 1; i <= kSlots; ++i) {
        setWidgetVisible(ui_.get(), WidgetPath{kBoard, slotName("img_select0", i)}, i == slot);
    }
}

int clsRoundRewardSubPage::selectedSlot() const {
    for (int i = 1; i <= kSlots; ++i) {
        if (engine::Node* shown = getwidget(ui_.get(), WidgetPath{kBoard, slotName("img_select0", i)});
            shown != nullptr && shown->isVisible()) {
            return i;
        }
    }
    return 0;
}

void clsRoundRewardSubPage::start(int winningSlot) {
    timeCount_ = 0;
    // Despite its name this is the wait between two steps, so a larger value makes the highlight
    // slower.
    moveSpeed_ = kFirstWait;
    finalIndex_ = winningSlot;
    roundCount_ = 0;
    curSelectedIndex_ = 1;
    setWidgetVisible(ui_.get(), WidgetPath{kBoard, "btn_kaishi"}, false);
    const int slots = static_cast<int>(roundIndexs_.size());
    if (slots == 0) {
        // Nothing on the board to walk over: the spin stops at once on the server's slot.
        doEvent("Play");
        doEvent("Stop");
        showPrize(winningSlot);
        return;
    }
    const auto found = std::ranges::find(roundIndexs_, winningSlot);
    const int position = static_cast<int>(found - roundIndexs_.begin()) + 1;
    // Whole rounds plus the winner's place in the list. With slots 2, 5 and 7 on the board and 5
    // winning, position is 2. The walk starts at place 1, so one step past the whole rounds lights
    // place 2, slot 5, and the next step, number baseRoundCount_, stops there without moving the
    // light.
    baseRoundCount_ = slots * (kRoundSteps / slots) + position;
    armature_->setVisible(true);
    armature_->play("1");
    doEvent("Play");
}

void clsRoundRewardSubPage::update(double dt) {
    if (!g_User.roundReward.value_or(false)) {
        if (roundRewardFlag_ != g_User.roundRewardFlag || roundReward_ != g_User.roundReward) {
            doEvent("Reset");
            updateItems();
            setItemSelected(0);
            setWidgetVisible(ui_.get(), WidgetPath{kBoard, "btn_kaishi"}, true);
            setWidgetVisible(ui_.get(), WidgetPath{kBoard, "img_jieshu"}, false);
            takeSnapshot();
        }
    } else {
        setWidgetVisible(ui_.get(), WidgetPath{kBoard, "btn_kaishi"}, false);
        // Held back in StatePlaying, since the record can already say the spin is used while the
        // highlight is still running.
        if (getState() == "StateReady" || getState() == "StateStop") {
            setWidgetVisible(ui_.get(), WidgetPath{kBoard, "img_jieshu"}, true);
        }
    }
    if (getState() != "StatePlaying") {
        return;
    }
    timeCount_ += dt;
    if (timeCount_ >= moveSpeed_) {
        step();
    }
}

void clsRoundRewardSubPage::step() {
    // Time beyond the wait is dropped, so a long frame moves the highlight one place and not
    // several.
    timeCount_ = 0;
    // Places run from 1 and wrap: with three slots, 1 goes to 2, 2 to 3 and 3 back to 1.
    curSelectedIndex_ = curSelectedIndex_ % static_cast<int>(roundIndexs_.size()) + 1;
    ++roundCount_;
    if (roundCount_ >= baseRoundCount_) {
        stopOn(finalIndex_);
    } else {
        setItemSelected(roundIndexs_[static_cast<std::size_t>(curSelectedIndex_ - 1)]);
    }
    // Each of the last steps lengthens the wait by kSlowing. The spin armature changes to "2" only
    // on the first of them, because the test for "1" fails afterwards.
    if (roundCount_ >= baseRoundCount_ - kSlowSteps) {
        moveSpeed_ += kSlowing;
        if (armature_->currentMovement() == "1") {
            armature_->play("2");
        }
    }
}

// Stop comes first, so update() makes no further steps while the burst plays. The prize waits for
// the burst to complete, or is shown at once when the slot has no highlight to carry it.
void clsRoundRewardSubPage::stopOn(int slot) {
    doEvent("Stop");
    auto* highlight = getwidget(ui_.get(), WidgetPath{kBoard, slotName("img_select0", slot)});
    if (highlight == nullptr) {
        showPrize(slot);
        return;
    }
    engine::ArmaturePtr burst = addArmature(kBurst);
    burst->setPosition(highlight->contentSize().width / 2, highlight->contentSize().height / 2);
    burst->setMovementEventCallback(
        [this, slot](engine::Armature& played, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                played.runAction(engine::removeSelf());
                showPrize(slot);
            }
        });
    highlight->addChild(burst);
    burst->playByIndex(0);
}

// The board as the record now says, the prize's pop-up, the spin armature hidden. A slot the
// server named outside the board's eight shows no prize.
void clsRoundRewardSubPage::showPrize(int slot) {
    // The redraw waits until the spin is over: step() walks roundIndexs_, and a list changed
    // midway would no longer fit the step count worked out in start().
    updateItems();
    setItemSelected(0);
    const std::vector<RewardRecord> prizes = ch_getRoundRewards();
    if (slot >= 1 && slot <= static_cast<int>(prizes.size())) {
        const RewardRecord& prize = prizes[static_cast<std::size_t>(slot - 1)];
        awardShow(prize.type, prize.value, prize.count);
    }
    armature_->setVisible(false);
}
