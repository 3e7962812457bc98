/*
 * Runs the scene stack and the frame step. Scene calls only queue a switch; step applies the
 * queue, then updates the scheduler and then the actions. Nodes handed to keepUntilReleased stay
 * alive until the outermost ReleaseScope ends, so code still running on them during a step can
 * finish. Once a requested end has been carried out, step does nothing until reset.
 */
#include "platform/engine/Director.h"

#include "platform/engine/DrawTree.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Size kDesignSize{640, 1136};

} // namespace

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : frameSize_(kDesignSize), design_(kDesignSize) {}

Director::~Director() = default;

void Director::runWithScene(ScenePtr scene) {
    if (!scene) {
        host::logLine("director: runWithScene without a scene");
        return;
    }
    pending_.push_back({Switch::Run, std::move(scene)});
}

void Director::pushScene(ScenePtr scene) {
    if (!scene) {
        host::logLine("director: pushScene without a scene");
        return;
    }
    pending_.push_back({Switch::Push, std::move(scene)});
}

void Director::popScene() {
    pending_.push_back({Switch::Pop, nullptr});
}

void Director::replaceScene(ScenePtr scene) {
    if (!scene) {
        host::logLine("director: replaceScene without a scene");
        return;
    }
    pending_.push_back({Switch::Replace, std::move(scene)});
}

void Director::popToRootScene() {
    pending_.push_back({Switch::PopToRoot, nullptr});
}

Scene* Director::runningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::applySwitches() {
    if (pending_.empty()) {
        return;
    }
    // Emptied before any scene is told anything, so a switch requested from an exit, cleanup or
    // enter waits for the next step.
    std::vector<PendingSwitch> switches;
    switches.swap(pending_);
    std::vector<ScenePtr> next = stack_;
    // Every scene that leaves the stack, in the order it leaves; one may come back later.
    std::vector<ScenePtr> departed;
    const auto leaveTop = [&] {
        departed.push_back(std::move(next.back()));
        next.pop_back();
    };
    for (auto& s : switches) {
        switch (s.kind) {
        case Switch::Run:
            if (!next.empty()) {
                host::logLine("director: runWithScene while a scene runs; replacing it");
                leaveTop();
            }
            next.push_back(std::move(s.scene));
            break;
        case Switch::Push:
            next.push_back(std::move(s.scene));
            break;
        case Switch::Pop:
            // The last scene stays, so popping cannot leave the stack empty.
            if (next.size() <= 1) {
                host::logLine("director: refused to pop the only scene");
            } else {
                leaveTop();
            }
            break;
        case Switch::Replace:
            if (!next.empty()) {
                leaveTop();
            }
            next.push_back(std::move(s.scene));
            break;
        case Switch::PopToRoot:
            while (next.size() > 1) {
                leaveTop();
            }
            break;
        }
    }
    // Only the scene that ran and the scene that will run change state: intermediate scenes
    // of a chain of switches never enter.
    const ScenePtr oldTop = stack_.empty() ? nullptr : stack_.back();
    const ScenePtr newTop = next.empty() ? nullptr : next.back();
    stack_ = std::move(next);
    // The stack is already the new one here, so runningScene() names the incoming scene while the
    // old one exits. A scene that was only covered by a push exits without cleanup and can enter
    // again later.
    if (oldTop && oldTop != newTop && oldTop->isRunning()) {
        oldTop->exit();
    }
    // Each scene that is gone for good is cleaned up once, including one pushed or set and
    // covered again within the step, which never entered.
    for (auto it = departed.begin(); it != departed.end(); ++it) {
        // Replacing A by B and then B by A leaves A on the stack: A is neither exited nor cleaned
        // up, and B is cleaned up without having entered.
        const bool stays = std::find(stack_.begin(), stack_.end(), *it) != stack_.end();
        const bool seenBefore = std::find(departed.begin(), it, *it) != it;
        if (!stays && !seenBefore) {
            (*it)->cleanup();
        }
    }
    if (newTop && !newTop->isRunning()) {
        newTop->enter();
    }
}

// Drops queued switches, exits the running scene and cleans up from the top of the stack down. The
// stack is emptied first, so runningScene() is null during the cleanups.
void Director::endAll() {
    pending_.clear();
    if (!stack_.empty() && stack_.back()->isRunning()) {
        stack_.back()->exit();
    }
    std::vector<ScenePtr> scenes;
    scenes.swap(stack_);
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        (*it)->cleanup();
    }
}

void Director::step(double dt) {
    if (ended_) {
        return;
    }
    if (!std::isfinite(dt) || dt < 0) {
        host::logLine("director: a step of " + std::to_string(dt) + " s counts as 0");
        dt = 0;
    }
    // Covers the ending branch too, so nodes kept while the scenes are torn down outlive endAll.
    ReleaseScope scope(*this);
    if (endRequested_) {
        endAll();
        ended_ = true;
        return;
    }
    // Switches come first, so a new scene has entered before this step's time is handed out.
    applySwitches();
    scheduler_.update(dt);
    // Actions get time that is already scaled: 0.5 s at time scale 0.5 gives 0.25 s. The scale is
    // read after the scheduler ran, so a change made by a scheduled call counts in the same step.
    actions_.update(dt * scheduler_.timeScale());
    ++frames_;
}

void Director::drawFrame(Renderer& renderer) {
    if (Scene* scene = runningScene()) {
        drawTree(*scene, renderer, winSize());
    }
}

void Director::setFrameSize(Size windowPixels) {
    // Written as a negated test so that NaN is refused as well; winSize divides by these values.
    if (!(windowPixels.width > 0) || !(windowPixels.height > 0)) {
        host::logLine("director: refused an empty window size");
        return;
    }
    frameSize_ = windowPixels;
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (!(design.width > 0) || !(design.height > 0)) {
        host::logLine("director: refused an empty design resolution");
        return;
    }
    design_ = design;
    policy_ = policy;
}

// The fixed side keeps its design length and the other follows the window's shape. With a design
// of 640 x 1136, a 1280 x 1920 window gives 640 x 960 under FixedWidth, and a 1000 x 2272 window
// gives 500 x 1136 under FixedHeight. The other policies keep the design size.
Size Director::winSize() const {
    switch (policy_) {
    case ResolutionPolicy::FixedWidth:
        return {design_.width, frameSize_.height * design_.width / frameSize_.width};
    case ResolutionPolicy::FixedHeight:
        return {frameSize_.width * design_.height / frameSize_.height, design_.height};
    case ResolutionPolicy::ExactFit:
    case ResolutionPolicy::ShowAll:
    case ResolutionPolicy::NoBorder:
        break;
    }
    return design_;
}

void Director::keepUntilReleased(NodePtr node) {
    if (node) {
        kept_.push_back(std::move(node));
    }
}

void Director::releaseKept() {
    // Destroying a node may release others; take them in turns until none is left.
    while (!kept_.empty()) {
        std::vector<NodePtr> batch;
        // Moved out first, because a destructor may add to the kept nodes while the batch is being
        // cleared.
        batch.swap(kept_);
        batch.clear();
    }
}

Director::ReleaseScope::ReleaseScope(Director& d) : director_(d) {
    ++director_.releaseDepth_;
}

Director::ReleaseScope::~ReleaseScope() {
    // Scopes nest; an inner one leaves the kept nodes to the outermost.
    if (--director_.releaseDepth_ == 0) {
        director_.releaseKept();
    }
}

void Director::reset() {
    {
        // Holds kept nodes until the scheduler, actions and input have been cleared, so none is
        // destroyed while those still have entries.
        ReleaseScope scope(*this);
        endAll();
        scheduler_.clear();
        actions_.clear();
        touch_.clear();
        keyboard_.clear();
    }
    releaseKept();
    frameSize_ = kDesignSize;
    design_ = kDesignSize;
    policy_ = ResolutionPolicy::ShowAll;
    frames_ = 0;
    endRequested_ = false;
    ended_ = false;
}

} // namespace engine
