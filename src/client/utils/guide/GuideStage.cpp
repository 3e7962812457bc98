/*
 * Drives one tutorial step from waiting for its target to completion. On each tick excuse resolves
 * the target, refreshes a stored snapshot of it and acts by state. A ready stage raises Show,
 * which clears the awaited flag and opens the dialogue; closing that raises Operate, after which
 * the ticks place markers, restrict touches and test for completion. Stages share the received
 * flags, the guiding flags and the touch filter through globals, so one stage should be stepped at
 * a time.
 */
#include "client/utils/guide/GuideStage.h"

#include "client/utils/TouchFilter.h"
#include "client/utils/game/TouchWhitelist.h"
#include "client/utils/guide/GuideEvent.h"
#include "client/utils/guide/GuideHooks.h"
#include "client/utils/guide/GuideScreen.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/core/Log.h"

#include <utility>

namespace {

constexpr const char* kReady = "StateReady";
constexpr const char* kShow = "StateShow";
constexpr const char* kOperate = "StateOperate";
constexpr const char* kCompleted = "StateCompleted";

// Lineup positions: 1 to 3 the upper row, 4 to 6 the lower, 300 apart; columns 200 apart.
engine::Vec2 swapVector(GuideSwap swap) {
    constexpr double kRow = 300;
    constexpr double kColumn = 200;
    // From 1 to 5 the column step is 5 - 3 - 1 = 1, giving {200, -300}: one column right and one
    // row down.
    if (swap.to > 3 && swap.from <= 3) {
        return {(swap.to - 3 - swap.from) * kColumn, -kRow};
    }
    // From 5 to 1 the column step is 1 + 3 - 5 = -1, giving {-200, 300}.
    if (swap.to <= 3 && swap.from > 3) {
        return {(swap.to + 3 - swap.from) * kColumn, kRow};
    }
    return {(swap.to - swap.from) * kColumn, 0};
}

} // namespace

std::shared_ptr<clsGuideStage>
clsGuideStage::create(GuideCondition condition, std::optional<GuideTargetPath> targetInfo, int dialogueID) {
    return std::make_shared<clsGuideStage>(std::move(condition), std::move(targetInfo), dialogueID);
}

clsGuideStage::clsGuideStage(GuideCondition condition, std::optional<GuideTargetPath> targetInfo,
                             int dialogueID)
    : condition_(std::move(condition)), targetInfo_(std::move(targetInfo)), dialogueID_(dialogueID) {
    fsm::Config config;
    config.name = "guide stage";
    config.initial = kReady;
    config.events = {
        {"Show", {kReady}, kShow}, {"Operate", {kShow}, kOperate}, {"Complete", {kOperate}, kCompleted}};
    config.onEnter[kShow] = [this](const fsm::Transition&) {
        start();
    };
    config.onEnter[kCompleted] = [this](const fsm::Transition&) {
        onComplete();
    };
    setupStateMachine(std::move(config));
}

bool clsGuideStage::checkGuideStageCompleted() const {
    return getState() == kCompleted;
}

bool clsGuideStage::isReady() const {
    return getState() == kReady;
}

engine::Node* clsGuideStage::getTarget() const {
    if (!targetInfo_) {
        return nullptr;
    }
    engine::Node* node = resolveGuideTarget(*targetInfo_);
    // A NONE stage only watches the node the path reaches; the other types point at what
    // guideTouchTarget makes of it.
    return condition_.type == GuideType::NONE ? node : guideTouchTarget(node);
}

bool clsGuideStage::flagArrived() const {
    // All the condition's bits must be set: with 0101 received, a flag of 0100 has arrived but
    // 0110 has not. A flag of 0 counts as arrived at once.
    return (g_guideReceivedFlags & condition_.flag) == condition_.flag;
}

void clsGuideStage::takeFlag() const {
    g_guideReceivedFlags &= ~condition_.flag;
}

void clsGuideStage::excuse(const clsGuideEvent& owner) {
    // Read before the target is resolved, so a flag raised while the path is walked counts from
    // the next tick.
    const bool arrived = flagArrived();
    // Holds the target for this step: a method step may finish the event meanwhile.
    engine::Node* found = getTarget();
    const engine::NodePtr target = found != nullptr ? found->shared_from_this() : nullptr;
    // Going on would put markers and the touch filter back after the event had already removed
    // them.
    if (owner.isCompleted()) {
        return;
    }
    // If the target has vanished, the last snapshot stays in use, so an operating stage can still
    // complete on its flag.
    if (target) {
        const bool first = !targetBaseInfo_;
        if (first) {
            targetBaseInfo_.emplace();
        }
        targetBaseInfo_->update(*target, first);
    }
    if (!targetBaseInfo_ || !targetBaseInfo_->isVisible) {
        return;
    }
    const bool touchable = targetBaseInfo_->isTouchEnabled && targetBaseInfo_->isEnabled;
    if (isReady()) {
        if (condition_.type == GuideType::TOUCH_END) {
            if (!touchable) {
                return;
            }
            // Paused before Show, so the field already stands still while the dialogue is open.
            // Show leaves StateReady, so the counted pause is taken once.
            pauseScene();
        }
        doEvent("Show");
        return;
    }
    // While the dialogue is open the stage is in StateShow and the tick has nothing to do.
    if (getState() != kOperate) {
        return;
    }
    switch (condition_.type) {
    case GuideType::TOUCH_END:
        operateTouch(target.get(), arrived);
        break;
    case GuideType::DRAG:
    case GuideType::LINEUP:
        operatePress(target.get(), arrived);
        break;
    case GuideType::NONE:
        // This type places no marker and restricts no touches; the flag alone completes it.
        if (arrived) {
            doEvent("Complete");
            takeFlag();
        }
        break;
    }
}

// The flag a stage waits for counts only when it is raised after the stage began: one left
// over from an earlier battle must not complete it.
void clsGuideStage::start() {
    takeFlag();
    showDialogue();
}

void clsGuideStage::showDialogue() {
    const GuideDialoguePresenter& presenter = guideDialoguePresenter();
    if (dialogueID_ == 0 || !presenter) {
        // With no dialogue to close, nothing else would raise Operate.
        doEvent("Operate");
        return;
    }
    // The dialogue may outlive the stage, for example when a skip empties the queue; closing it
    // then does nothing.
    presenter(dialogueID_, [weak = weak_from_this()] {
        if (const std::shared_ptr<clsGuideStage> stage = weak.lock()) {
            stage->doEvent("Operate");
        }
    });
}

void clsGuideStage::guideTarget(engine::Node& target) {
    // The filter is installed once per stage, not on every tick.
    if (bAddIntercept_) {
        return;
    }
    if (const auto* widget = dynamic_cast<const ui::Widget*>(&target)) {
        addUnIntercept(*widget);
    } else {
        host::logLine("guide stage: the target is no widget; every widget is intercepted");
        addUnIntercept(std::vector<const ui::Widget*>{});
    }
    bAddIntercept_ = true;
    setEndGuideVisible(true);
}

void clsGuideStage::operateTouch(engine::Node* target, bool arrived) {
    const engine::Vec2 offset = std::holds_alternative<engine::Vec2>(condition_.extra)
                                    ? std::get<engine::Vec2>(condition_.extra)
                                    : engine::Vec2{0, 0};
    const engine::Vec2 position = targetBaseInfo_->position;
    // A missing target changes neither the filter nor the hint, but the finger and the completion
    // test below still work from the snapshot.
    if (target != nullptr) {
        if (!bAddIntercept_) {
            guideTarget(*target);
            g_bGuiding = true;
        }
        if (!insideWindow(position)) {
            // One hint stays up while the target is outside the window, and it goes as soon as the
            // target comes inside.
            if (tip_.expired()) {
                tip_ = addGuideHint(position);
            }
        } else {
            removeGuideMarker(tip_);
        }
    }
    // Tested on every tick: while the target is disabled, the finger stays where it was and the
    // stage cannot complete.
    if (!targetBaseInfo_->isTouchEnabled || !targetBaseInfo_->isEnabled) {
        return;
    }
    // The offset shifts only the finger; the window test above uses the target's own position.
    const engine::Vec2 at{position.x + offset.x, position.y + offset.y};
    if (!bHaveAddedHand_) {
        armature_ = addGuideFinger(at);
        bHaveAddedHand_ = true;
    } else if (const engine::NodePtr finger = armature_.lock()) {
        finger->setPosition(at);
    }
    // Both the ended touch and the message flag are needed, in either order. A touch that ended
    // first stays recorded until the flag arrives on a later tick.
    if (g_bGuideTargetTouchEnded && arrived) {
        g_bGuideTargetTouchEnded = false;
        g_bGuiding = false;
        doEvent("Complete");
        takeFlag();
        // Completion has already resumed the scene, so this call only removes the markers.
        clearScreen();
    }
}

void clsGuideStage::operatePress(engine::Node* target, bool arrived) {
    // The press path is worked out once from the target's position at this moment; unlike the tap
    // finger, it does not follow a target that moves later.
    if (!bHaveAddedHand_ && target != nullptr) {
        guideTarget(*target);
        const engine::Vec2 start = targetBaseInfo_->position;
        engine::Vec2 delta;
        if (condition_.type == GuideType::LINEUP) {
            delta = swapVector(std::holds_alternative<GuideSwap>(condition_.extra)
                                   ? std::get<GuideSwap>(condition_.extra)
                                   : GuideSwap{});
        } else {
            const engine::Rect goal = dragGoal();
            // Leads from the target to the centre of the goal. With the target at (100, 200) and a
            // goal at (300, 400) sized 80 by 60, the delta is (240, 230).
            delta = {goal.origin.x + goal.size.width / 2 - start.x,
                     goal.origin.y + goal.size.height / 2 - start.y};
        }
        armature_ = addGuidePress(start, delta);
        bHaveAddedHand_ = true;
    }
    if (!arrived) {
        return;
    }
    if (condition_.type == GuideType::DRAG) {
        // A drop outside the goal leaves the flag set, so the position is tested again on each
        // later tick until it lies inside.
        if (!dragGoal().contains(targetBaseInfo_->position)) {
            return;
        }
    }
    doEvent("Complete");
    takeFlag();
    clearScreen();
}

engine::Rect clsGuideStage::dragGoal() const {
    // The fallback reads the snapshot, so this may be called only after a target has been found
    // once.
    return std::holds_alternative<engine::Rect>(condition_.extra) ? std::get<engine::Rect>(condition_.extra)
                                                                  : targetBaseInfo_->rect;
}

void clsGuideStage::pauseScene() {
    engine::Scene* scene = engine::director().runningScene();
    // For any other scene bPauseScene_ stays false, and resumeScene then does nothing.
    if (auto* pausable = dynamic_cast<GuidePausableScene*>(scene)) {
        pausable->pauseMainView();
        pausedScene_ = scene->handle();
        bPauseScene_ = true;
    }
}

void clsGuideStage::resumeScene() {
    if (!bPauseScene_) {
        return;
    }
    // Cleared first, because both onComplete and clearScreen come through here; a second resume
    // would upset the scene's pause count.
    bPauseScene_ = false;
    if (const engine::NodePtr scene = pausedScene_.lock()) {
        if (auto* pausable = dynamic_cast<GuidePausableScene*>(scene.get())) {
            pausable->resumeMainView();
        }
    }
    pausedScene_.reset();
}

// Runs only when the stage itself completes. A skipped stage is tidied by its event, which calls
// clearScreen and lifts the filter itself.
void clsGuideStage::onComplete() {
    resumeScene();
    stopIntercept();
    bAddIntercept_ = false;
    setEndGuideVisible(false);
}

// May be called in any state and more than once, since each step accepts having nothing to undo.
void clsGuideStage::clearScreen() {
    removeGuideMarker(armature_);
    removeGuideMarker(tip_);
    resumeScene();
}
