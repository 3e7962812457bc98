#pragma once

// The rage gauge of a battle card: the job's frame and bar, an effect while it fills and one
// while it is full (then it pulses). States: StateEmpty, StateAbsorpting, StateCompeted;
// events Absorption, CompetedAbsorption, Release. A release fills again at once.

#include "platform/fsm/StateMachine.h"
#include "platform/ui/Panel.h"

#include <memory>

class clsEffect;
namespace ui {
class LoadingBar;
class ImageView;
} // namespace ui

class clsSpBar : public ui::Panel, public fsm::StateHolder {
public:
    static constexpr int kAbsorptEffect = 70005;
    static constexpr int kCompetedEffect = 70006;

    clsSpBar();

    // Builds the gauge for the job (1-4), empty and filling.
    void initWithType(int job);
    void setPercent(double percent);
    // 0 while the bar is missing.
    double getPercent() const;

    // Seconds of full rage since the gauge was last released.
    double showTipCount = 0;

    ui::Widget* ui() const { return ui_.get(); }
    ui::LoadingBar* bar() const { return bar_; }
    clsEffect* absorptEffect() const { return absorpt_.get(); }
    clsEffect* competedEffect() const { return competed_.get(); }

private:
    void setupStates();

    std::shared_ptr<ui::Widget> ui_;
    ui::LoadingBar* bar_ = nullptr;
    std::shared_ptr<clsEffect> absorpt_;
    std::shared_ptr<clsEffect> competed_;
};
