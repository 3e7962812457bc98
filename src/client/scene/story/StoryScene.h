#pragma once

// The opening story: five movements of the story armature, each advanced by a tap once it
// has ended or 1.5 s after its end, a tap while one plays speeds it up fifty-fold; after the
// fifth the prologue battle starts. Its waits are entries of the scene, so leaving it early
// cancels them, and the time scale goes back to the game speed.

#include "client/scene/TransitionScene.h"
#include "platform/engine/Armature.h"

#include <functional>

class clsStoryScene : public clsTransitionScene {
public:
    static constexpr const char* kLayout = "res/UI/ui_gushichangjing.json";
    static constexpr const char* kArmature = "ani_juqing_kaitou";
    static constexpr int kMovements = 5;
    static constexpr double kAutoAdvanceSeconds = 1.5;
    static constexpr double kFastForward = 50;

    clsStoryScene();

    int movement() const { return movement_; }
    bool isReady() const { return ready_; }
    void tap();

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void onMovementEnded();
    void advance();
    void startPrologue();

    engine::ArmaturePtr story_;
    int movement_ = 1;
    bool ready_ = false;
};
