#pragma once

// The director: the scene stack, the design resolution, and step(dt), which drives
// everything in this order: the pending scene switch, the scheduler's entries, the actions,
// then the release of nodes removed during the step. Tests drive it with virtual time.
// One director per process, reached with director(). See docs/engine.md.

#include "platform/engine/ActionManager.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer;

enum class ResolutionPolicy {
    // The design size stretched to the window.
    ExactFit,
    // The whole design area shown, bars where the aspect differs.
    ShowAll,
    // The window filled, the design area cut where the aspect differs.
    NoBorder,
    // The design width kept; the visible height follows the window's aspect.
    FixedWidth,
    // The design height kept; the visible width follows the window's aspect.
    FixedHeight,
};

class Director {
public:
    static Director& instance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes (each switch takes effect at the start of the next step) ---
    void runWithScene(ScenePtr scene);
    void pushScene(ScenePtr scene);
    // Popping the only scene is refused with a log line; end() ends the program instead.
    void popScene();
    void replaceScene(ScenePtr scene);
    // Leaves only the bottom scene; a replaceScene after it in the same step replaces that one.
    void popToRootScene();
    Scene* runningScene() const;
    std::size_t sceneCount() const { return stack_.size(); }
    // A switch asked for waits for the next step.
    bool hasPendingSwitch() const { return !pending_.empty(); }
    // Ends the program at the start of the next step: every scene exits and is cleaned up.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }

    // --- window and design resolution ---
    void setFrameSize(Size windowPixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // The visible size in design units: the window size the client lays out against.
    Size winSize() const;

    // --- the frame ---
    void step(double dt);
    void drawFrame(Renderer& renderer);
    std::uint64_t frameCount() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touch() { return touch_; }
    Keyboard& keyboard() { return keyboard_; }

    // Removed nodes are kept until the current step or input dispatch ends (outside them,
    // until the end of the next step), so that a node removed inside its own callback is
    // destroyed after the callback returns.
    void keepUntilReleased(NodePtr node);
    class ReleaseScope {
    public:
        explicit ReleaseScope(Director& d);
        ~ReleaseScope();
        ReleaseScope(const ReleaseScope&) = delete;
        ReleaseScope& operator=(const ReleaseScope&) = delete;

    private:
        Director& director_;
    };

    // Back to a fresh director: every scene exits and is cleaned up, entries, actions and
    // listeners go, the time scale is 1 and the sizes are the defaults. For tests.
    void reset();

private:
    enum class Switch { Run, Push, Pop, Replace, PopToRoot };
    struct PendingSwitch {
        Switch kind;
        ScenePtr scene;
    };
    void applySwitches();
    void endAll();
    void releaseKept();

    std::vector<ScenePtr> stack_;
    std::vector<PendingSwitch> pending_;
    std::vector<NodePtr> kept_;
    int releaseDepth_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touch_;
    Keyboard keyboard_;
    Size frameSize_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    std::uint64_t frames_ = 0;
    bool endRequested_ = false;
    bool ended_ = false;
};

inline Director& director() {
    return Director::instance();
}

} // namespace engine
