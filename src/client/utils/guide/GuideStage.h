#pragma once

// One step of a tutorial event: it waits until its target is on screen, may show a line of
// dialogue, points at the target and lets only it take touches, and completes when the player
// has acted on it and its message flag has arrived.
//
// States: StateReady -Show-> StateShow -Operate-> StateOperate -Complete-> StateCompleted.

#include "client/utils/guide/GuideTarget.h"
#include "client/utils/guide/GuideTypes.h"
#include "platform/engine/Node.h"
#include "platform/fsm/StateMachine.h"

#include <memory>
#include <optional>

class clsGuideEvent;

class clsGuideStage : public fsm::StateHolder, public std::enable_shared_from_this<clsGuideStage> {
public:
    // No path: the stage never finds a target. Dialogue id 0, or an id without a row: none.
    static std::shared_ptr<clsGuideStage>
    create(GuideCondition condition, std::optional<GuideTargetPath> targetInfo, int dialogueID = 0);
    clsGuideStage(GuideCondition condition, std::optional<GuideTargetPath> targetInfo, int dialogueID);

    // The per-tick step, for the stage at the head of `owner`.
    void excuse(const clsGuideEvent& owner);
    // The target the path reaches now, or nullptr.
    engine::Node* getTarget() const;
    bool checkGuideStageCompleted() const;
    bool isReady() const;

    const GuideCondition& condition() const { return condition_; }
    const std::optional<GuideTargetPath>& targetInfo() const { return targetInfo_; }
    int dialogueID() const { return dialogueID_; }

    // Removes its finger and hint, and lets the scene it paused move again.
    void clearScreen();

private:
    bool flagArrived() const;
    void takeFlag() const;
    void start();
    void showDialogue();
    void operateTouch(engine::Node* target, bool arrived);
    void operatePress(engine::Node* target, bool arrived);
    void guideTarget(engine::Node& target);
    // The goal of a drag: the condition's, else the target's bounding box.
    engine::Rect dragGoal() const;
    void pauseScene();
    void resumeScene();
    void onComplete();

    GuideCondition condition_;
    std::optional<GuideTargetPath> targetInfo_;
    int dialogueID_ = 0;
    std::optional<GuideTargetInfo> targetBaseInfo_;
    engine::NodeHandle armature_;
    engine::NodeHandle tip_;
    // The scene it paused, which it resumes even when another scene runs by then.
    engine::NodeHandle pausedScene_;
    bool bHaveAddedHand_ = false;
    bool bAddIntercept_ = false;
    bool bPauseScene_ = false;
};
