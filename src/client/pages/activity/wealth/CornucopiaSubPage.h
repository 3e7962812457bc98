#pragma once

// The cornucopia, the hall's fourth sub-page: a limited-time event of eight investments, each
// in a dearer tier that names a VIP level; the server draws the gems that come back, and a
// five-digit counter rolls and stops digit by digit on them (ones first). A touch on the event
// panel collects the revealed result.
//
// States: ready (the invest button and the tier's labels), playing (the server took the
// investment), showing (the counter rolls, the button dark), result (the counter stands),
// check (passed through at once on collecting), and the two ends: all eight investments made,
// or the event's clock at 0. The ready state and the ends follow the player record: a count
// or clock push that changes which of them holds moves the page there.

#include "client/pages/activity/ActivitySubPage.h"
#include "platform/engine/Armature.h"
#include "platform/fsm/StateMachine.h"

#include <array>
#include <optional>

class clsCornucopiaSubPage : public clsActivitySubPage, public fsm::StateHolder {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_jubaopen.json";
    static constexpr const char* kAnswer = "cornucopiaResponse";
    static constexpr const char* kPanel = "pnl_activity";
    static constexpr const char* kSpark = "ani_changjingeffect_jubaopen";
    static constexpr const char* kBowl = "ani_changjingeffect_jubaopen2";
    static constexpr int kDigits = 5;
    // The reveal: 130 steps 0.02 s apart; from step 50 every 20th fixes the next digit.
    static constexpr int kSteps = 130;
    static constexpr double kStepSeconds = 0.02;
    static constexpr int kRollSteps = 30;
    static constexpr int kFixEvery = 20;
    static constexpr double kEndPause = 1;

    clsCornucopiaSubPage();

    // Each tick and the record push: the clock, the tier's labels, the ends.
    void update() override;
    void tick(std::optional<double> /*dt*/) override { update(); }
    // The server took the investment and gives back `gems`: the reveal starts.
    void gotResult(int gems);

    int finalValue() const { return finalValue_; }

private:
    void invest();
    void collect();
    void onchangestate(const fsm::Transition& change);
    // Ready, or an end, as the record now says; true when the page shows an end.
    bool followRecord();
    void showEnd(const char* mark);
    void roll();
    void fix();
    void setDigit(int digit, int value);
    void setInvestEnabled(bool enabled);

    int finalValue_ = 0;
    // The next digit the reveal fixes, 1 (ones) to 5.
    int fixing_ = 1;
    engine::ArmaturePtr armature_;
    std::array<engine::ArmaturePtr, kDigits> armatures_;
};
