#pragma once

// The activity hall's daily roulette: eight prize slots, of which those still on the board show
// their prize. The server picks the slot; the highlight walks the board in ascending order for
// whole rounds and part of another, slows over its last 14 steps, stops on the slot, bursts, and
// the prize pops up. States: ready (spin available), playing, stopped; the next day's record push
// resets the board.

#include "client/pages/activity/ActivitySubPage.h"
#include "platform/engine/Armature.h"
#include "platform/fsm/StateMachine.h"

#include <optional>
#include <vector>

class clsRoundRewardSubPage : public clsActivitySubPage, public fsm::StateHolder {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_yanzhouyi.json";
    static constexpr int kSlots = 8;
    // Steps of the whole spin: the full rounds are floor(kRoundSteps / slots on the board).
    static constexpr int kRoundSteps = 100;
    static constexpr int kSlowSteps = 14;
    static constexpr double kFirstWait = 0.01;
    static constexpr double kSlowing = 0.03;

    clsRoundRewardSubPage();

    // The record push: no time passes.
    void update() override { update(0); }
    void tick(std::optional<double> dt) override { update(dt.value_or(0)); }
    // One tick of the hall: the reset on a new day, the end-of-day mark, one step of a spin.
    void update(double dt);
    // Spins to the server's slot (1 to 8).
    void start(int winningSlot);
    // Shows the highlight of that slot only; 0 for none.
    void setItemSelected(int slot);
    // The board from the record's flag word.
    void updateItems();

    const std::vector<int>& roundIndexs() const { return roundIndexs_; }
    int baseRoundCount() const { return baseRoundCount_; }
    int roundCount() const { return roundCount_; }
    int finalIndex() const { return finalIndex_; }
    // The slot highlighted now; 0 for none.
    int selectedSlot() const;
    engine::Armature* armature() const { return armature_.get(); }

private:
    void onchangestate(const fsm::Transition&) {}
    void step();
    void stopOn(int slot);
    void showPrize(int slot);
    void takeSnapshot();

    std::vector<int> roundIndexs_;
    int curSelectedIndex_ = 1;
    int roundCount_ = 0;
    int baseRoundCount_ = 0;
    int finalIndex_ = 1;
    double timeCount_ = 0;
    double moveSpeed_ = kFirstWait;
    std::optional<int> roundRewardFlag_;
    std::optional<bool> roundReward_;
    engine::ArmaturePtr armature_;
};
