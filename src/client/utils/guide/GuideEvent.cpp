/*
 * Runs one tutorial event as a state machine over a queue of stages. Repeated calls to
 * excuseGuideStage step the head stage, drop it once completed, and complete the event when the
 * queue is empty. Entering StateExcusing reports the event to its listener, and entering
 * StateCompleted resets the guide flags, touch filter and skip overlay that the stages share.
 */
#include "client/utils/guide/GuideEvent.h"

#include "client/utils/TouchFilter.h"
#include "client/utils/game/TouchWhitelist.h"
#include "client/utils/guide/GuideScreen.h"

#include <utility>

namespace {

constexpr const char* kUnactivated = "StateUnactivated";
constexpr const char* kActivated = "StateActivated";
constexpr const char* kExcusing = "StateExcusing";
constexpr const char* kCompleted = "StateCompleted";

} // namespace

clsGuideEvent::clsGuideEvent(std::string name, GuideFlags id, GuideActivateCondition activateCondition)
    : name_(std::move(name)), id_(id), activateCondition_(activateCondition) {
    fsm::Config config;
    config.name = "guide event " + name_;
    config.initial = kUnactivated;
    config.events = {{"Activate", {kUnactivated}, kActivated},
                     {"Excuse", {kActivated}, kExcusing},
                     {"Complete", {std::string(fsm::kAnyState)}, kCompleted}};
    // The callbacks hold a raw this, so the event must keep its address for as long as its state
    // machine can run.
    config.onEnter[kExcusing] = [this](const fsm::Transition&) {
        onExcuse();
    };
    config.onEnter[kCompleted] = [this](const fsm::Transition&) {
        onComplete();
    };
    setupStateMachine(std::move(config));
}

void clsGuideEvent::enqueueGuideStage(std::shared_ptr<clsGuideStage> stage) {
    guideStageQueue_.push_back(std::move(stage));
}

void clsGuideEvent::dequeueGuideStage() {
    if (!guideStageQueue_.empty()) {
        guideStageQueue_.pop_front();
    }
}

clsGuideStage* clsGuideEvent::getCurrentStage() const {
    return guideStageQueue_.empty() ? nullptr : guideStageQueue_.front().get();
}

bool clsGuideEvent::excuseGuideStage() {
    // Complete is accepted from any state, so an event that never had a stage finishes here too.
    if (guideStageQueue_.empty()) {
        doEvent("Complete");
        return false;
    }
    // Kept alive for its step: a skip from inside it may empty the queue.
    const std::shared_ptr<clsGuideStage> head = guideStageQueue_.front();
    // With two stages, the call that finds the first completed only removes it; the second gets
    // its first step on the next call.
    if (head->checkGuideStageCompleted()) {
        dequeueGuideStage();
        return true;
    }
    head->excuse(*this);
    return false;
}

void clsGuideEvent::registerDoneListener(std::function<void(clsGuideEvent&)> listener) {
    doneListener_ = std::move(listener);
}

void clsGuideEvent::callDoneListener() {
    if (doneListener_) {
        doneListener_(*this);
    }
}

bool clsGuideEvent::isUnactivated() const {
    return getState() == kUnactivated;
}
bool clsGuideEvent::isActivated() const {
    return getState() == kActivated;
}
bool clsGuideEvent::isExcusing() const {
    return getState() == kExcusing;
}
bool clsGuideEvent::isCompleted() const {
    return getState() == kCompleted;
}

void clsGuideEvent::onExcuse() {
    if (isDone_) {
        return;
    }
    // Set before the call, so the listener already sees isDone() as true.
    isDone_ = true;
    callDoneListener();
}

void clsGuideEvent::onComplete() {
    // A skip can complete the event while a stage is still showing. Its markers and its scene
    // pause are then undone here, since the stage never reaches its own completion.
    if (clsGuideStage* head = getCurrentStage()) {
        head->clearScreen();
    }
    g_bGuideTargetTouchEnded = false;
    g_bGuiding = false;
    stopIntercept();
    setEndGuideVisible(false);
}
