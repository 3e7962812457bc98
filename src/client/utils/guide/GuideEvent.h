#pragma once

// One event of the tutorial script: the conditions under which it becomes due and its queue of
// stages, head first. An event counts as finished the moment its first stage shows.
//
// States: StateUnactivated -Activate-> StateActivated -Excuse-> StateExcusing; Complete from
// any state to StateCompleted.

#include "client/utils/guide/GuideStage.h"
#include "client/utils/guide/GuideTypes.h"
#include "platform/fsm/StateMachine.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

// Each 0 when it does not apply.
struct GuideActivateCondition {
    int userLevel = 0;             // lowest player level
    GuideFlags completedEvent = 0; // event bits that must all be finished
    int completedLevel = 0;        // a checkpoint the player record must hold a record of
};

class clsGuideEvent : public fsm::StateHolder {
public:
    // The label shows only in log lines; the id is the event's bit.
    clsGuideEvent(std::string name, GuideFlags id, GuideActivateCondition activateCondition);

    const std::string& name() const { return name_; }
    GuideFlags id() const { return id_; }
    const GuideActivateCondition& activateCondition() const { return activateCondition_; }

    // Appends a stage; stages leave only from the head.
    void enqueueGuideStage(std::shared_ptr<clsGuideStage> stage);
    void dequeueGuideStage();
    // The head stage, or nullptr when none is left.
    clsGuideStage* getCurrentStage() const;
    // The event's step: Complete when no stage is left; a completed head stage is removed
    // (true: the caller runs the tick again at once); otherwise the head stage's step.
    bool excuseGuideStage();

    // Runs when the event first starts executing.
    void registerDoneListener(std::function<void(clsGuideEvent&)> listener);
    // Runs the done listener again (a skip records the event once more).
    void callDoneListener();
    bool isDone() const { return isDone_; }

    bool isUnactivated() const;
    bool isActivated() const;
    bool isExcusing() const;
    bool isCompleted() const;

private:
    void onExcuse();
    void onComplete();

    std::string name_;
    GuideFlags id_;
    GuideActivateCondition activateCondition_;
    std::deque<std::shared_ptr<clsGuideStage>> guideStageQueue_;
    std::function<void(clsGuideEvent&)> doneListener_;
    bool isDone_ = false;
};
