#pragma once

// The scene change cover: a card armature closes over the screen with a partner's portrait
// and a hint, holds while the caller switches scenes, and opens again in the scene entered
// next with the same portrait and hint. A full-window blocker swallows touches meanwhile.
// Scenes that are entered after a cover call hideTransition from their onEnter.

#include "client/scene/BaseScene.h"
#include "platform/engine/Armature.h"
#include "platform/ui/Panel.h"

#include <functional>
#include <string>

// The hint chosen when a cover starts and dropped when an uncover ends, shared by every
// transition scene of the process: heroId -1 while none is pending.
struct TransitionHint {
    int heroId = -1;
    std::string text;
};

class clsTransitionScene : public clsBaseScene {
public:
    static constexpr const char* kArmatureName = "ani_changjingeffect_qiehuan1";
    static constexpr const char* kHintFont = "res/Fonts/tishiwenzi.fnt";
    static constexpr int kCoverZOrder = 9999;
    static constexpr int kBlockerZOrder = 100000;
    // The hold between the end of the cover and onCovered.
    static constexpr double kCoveredDelay = 1;

    clsTransitionScene();

    // Closes the cover; onCovered runs 1 s after it has closed, and is where the caller
    // pushes, pops or replaces the scene.
    void showTransition(std::function<void()> onCovered);
    // Opens the cover with the pending hint; onUncovered runs when it has opened. Nothing at
    // all (onUncovered is not called) without a pending hint of a known partner.
    void hideTransition(std::function<void()> onUncovered = {});

    // A cover closes or holds (until onCovered has run) or opens; the latest call decides.
    bool isTransitioning() const { return phase_ != Phase::none; }

    engine::Armature& transition() const { return *transition_; }
    ui::Panel& noTouchLayer() const { return *noTouchLayer_; }

    static const TransitionHint& pendingHint();
    // No hint pending, as at the start of the process (tests).
    static void clearPendingHint();

private:
    void showCover();
    void onMovement(engine::MovementEvent event, const std::string& movement);

    engine::ArmaturePtr transition_;
    std::shared_ptr<ui::Panel> noTouchLayer_;
    std::function<void()> callBackFunc_;
    std::function<void()> hideCallBack_;
    enum class Phase { none, covering, uncovering };
    Phase phase_ = Phase::none;
};
