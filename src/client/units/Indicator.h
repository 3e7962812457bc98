#pragma once

// The busy indicator: a full-window layer that swallows every touch from the moment it is
// shown and, after a delay on the monotonic process clock, dims the screen and plays the
// loading armature. There is one, kept for the whole process: it moves into whichever scene
// runs when it is shown and is detached while it is not.

#include "platform/engine/Armature.h"
#include "platform/ui/Panel.h"

#include <functional>

class clsIndicator : public ui::Panel {
public:
    static constexpr const char* kArmatureName = "ani_changjingeffect_jiazai";
    static constexpr int kZOrder = 20;
    static constexpr int kArmatureZOrder = 100;
    static constexpr double kDefaultDelay = 0.5;
    static constexpr double kDimmedOpacity = 155;

    clsIndicator();

    // Into the running scene (out of any other parent), swallowing touches at once; dimmed
    // with the armature shown once `delay` seconds of process time have passed. Logs and does
    // nothing without a running scene.
    void show(double delay = kDefaultDelay);
    // Tells the listener, then leaves its parent.
    void destroy();
    // Called by destroy; a new listener replaces the old one.
    void addIndicatorListener(std::function<void()> listener);

    engine::Armature& armature() const { return *armature_; }
    bool isDimmed() const;

private:
    engine::ArmaturePtr armature_;
    std::function<void()> indicatorListener_;
    engine::EntryHandle pending_ = 0;
};

// The one indicator (made on the first call), with its armature hidden.
clsIndicator& GetIndicator();
