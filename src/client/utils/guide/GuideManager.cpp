#include "client/utils/guide/GuideManager.h"

#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideHooks.h"
#include "client/utils/guide/GuideScreen.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <algorithm>

#include <login.pb.h>

int g_guideReceivedFlags = 0;

namespace {

constexpr double kTickSeconds = 1.0 / 60;

std::unique_ptr<clsGuideManager>& managerSlot() {
    static std::unique_ptr<clsGuideManager> manager;
    return manager;
}

bool allSet(GuideFlags flags, GuideFlags bits) {
    return (flags & bits) == bits;
}

bool isDue(const GuideActivateCondition& condition, GuideFlags flags) {
    const int level = g_User.getLevel().value_or(0);
    const bool levelReached = level >= condition.userLevel;
    const bool eventsDone = condition.completedEvent == 0 || allSet(flags, condition.completedEvent);
    const bool checkpointDone =
        condition.completedLevel == 0 ||
        (g_User.checkpointRecords && g_User.checkpointRecords->contains(condition.completedLevel));
    return levelReached && eventsDone && checkpointDone;
}

} // namespace

clsGuideManager::clsGuideManager() {
    initGuideEventList();
}

void clsGuideManager::initGuideEventList() {
    if (const GuideScript& script = guideScript()) {
        eventList_ = script();
    }
    for (const std::unique_ptr<clsGuideEvent>& event : eventList_) {
        event->registerDoneListener([this](clsGuideEvent& done) { recordDone(done); });
    }
}

void clsGuideManager::start() {
    if (scheduleID_) {
        return;
    }
    scheduleID_ = engine::director().scheduler().schedule([this](double) { onTick(); }, kTickSeconds);
}

void clsGuideManager::updateEventList() {
    if (!guideRecordFlags_) {
        guideRecordFlags_ = g_User.guideRecordFlags.value_or(0);
    }
    const GuideFlags flags = *guideRecordFlags_;
    for (const std::unique_ptr<clsGuideEvent>& event : eventList_) {
        if (allSet(flags, event->id())) {
            if (!event->isExcusing() && !event->isActivated()) {
                event->doEvent("Complete");
            }
        } else if (isDue(event->activateCondition(), flags)) {
            if (event->isUnactivated()) {
                event->doEvent("Activate");
            }
            const bool listed = std::ranges::any_of(
                activatedEventList_, [&](const clsGuideEvent* e) { return e->id() == event->id(); });
            if (!event->isCompleted() && !listed) {
                activatedEventList_.push_back(event.get());
            }
        }
    }
}

void clsGuideManager::onMsgRecieved(GuideMsgFlag flag) {
    g_guideReceivedFlags |= static_cast<int>(flag);
}

bool clsGuideManager::checkGuideCondition(const GuideCondition& condition) const {
    const clsGuideStage* stage = getCurrentStage();
    if (stage == nullptr || stage->condition().type != GuideType::LINEUP) {
        return true;
    }
    const auto* wanted = std::get_if<GuideSwap>(&stage->condition().extra);
    const auto* given = std::get_if<GuideSwap>(&condition.extra);
    if (wanted == nullptr || given == nullptr) {
        return wanted == given;
    }
    return wanted->from == given->from && wanted->to == given->to;
}

std::optional<GuideType> clsGuideManager::getCurrentStageConditionType() const {
    const clsGuideStage* stage = getCurrentStage();
    return stage != nullptr ? std::optional<GuideType>(stage->condition().type) : std::nullopt;
}

bool clsGuideManager::checkGuiding() const {
    const clsGuideStage* stage = getCurrentStage();
    return stage != nullptr && stage->getTarget() != nullptr;
}

bool clsGuideManager::checkBattleGuiding() const {
    const clsGuideStage* stage = getCurrentStage();
    return stage != nullptr && stage->targetInfo() && stage->targetInfo()->sceneTag == kTagBattleScene;
}

clsGuideEvent* clsGuideManager::getExcusingEvent() const {
    const auto found =
        std::ranges::find_if(activatedEventList_, [](const clsGuideEvent* e) { return e->isExcusing(); });
    return found != activatedEventList_.end() ? *found : nullptr;
}

clsGuideStage* clsGuideManager::getCurrentStage() const {
    const clsGuideEvent* event = getExcusingEvent();
    return event != nullptr ? event->getCurrentStage() : nullptr;
}

void clsGuideManager::skipCurrentEvent() {
    clsGuideEvent* event = getExcusingEvent();
    if (event == nullptr) {
        return;
    }
    host::logLine("guide: skipping " + event->name());
    event->doEvent("Complete");
    event->callDoneListener();
    updateEventList();
    removeActivated(*event);
}

void clsGuideManager::recordDone(const clsGuideEvent& event) {
    guideRecordFlags_ = guideRecordFlags_.value_or(0) | event.id();
    guideRecordRequest record;
    record.set_guidestageindex(0);
    record.set_guiderecordflags(*guideRecordFlags_);
    sendMsg("guideRecordRequest", record);
}

void clsGuideManager::removeActivated(const clsGuideEvent& event) {
    std::erase_if(activatedEventList_, [&](const clsGuideEvent* e) { return e == &event; });
}

void clsGuideManager::updateActivatedEventList() {
    for (clsGuideEvent* event : activatedEventList_) {
        clsGuideStage* stage = event->getCurrentStage();
        if (event->isCompleted() || stage == nullptr) {
            continue;
        }
        stage->excuse(*event);
        if (!stage->isReady()) {
            event->doEvent("Excuse");
            return;
        }
    }
}

void clsGuideManager::onTick() {
    if (getExcusingEvent() == nullptr) {
        updateActivatedEventList();
    }
    clsGuideEvent* event = getExcusingEvent();
    if (event == nullptr) {
        return;
    }
    if (event->excuseGuideStage()) {
        onTick();
        return;
    }
    if (event->isCompleted()) {
        updateEventList();
        removeActivated(*event);
        return;
    }
    watchTargetWait();
}

// A head stage that has not shown yet is waiting for its target.
void clsGuideManager::watchTargetWait() {
    const clsGuideStage* stage = getCurrentStage();
    if (stage == nullptr || !stage->isReady()) {
        waitingStage_ = nullptr;
        return;
    }
    const double now = host::processTime();
    if (waitingStage_ != stage) {
        waitingStage_ = stage;
        waitingSince_ = now;
    }
    if (now - waitingSince_ >= kTargetWaitSeconds) {
        setEndGuideVisible(true);
    }
}

void clsGuideManager::destroy() {
    if (scheduleID_) {
        engine::director().scheduler().unschedule(*scheduleID_);
        scheduleID_.reset();
    }
    if (clsGuideEvent* event = getExcusingEvent()) {
        event->doEvent("Complete");
    }
    activatedEventList_.clear();
    eventList_.clear();
    guideRecordFlags_ = 0;
    waitingStage_ = nullptr;
}

clsGuideManager& GetGuideManager() {
    std::unique_ptr<clsGuideManager>& manager = managerSlot();
    if (!manager) {
        manager = std::make_unique<clsGuideManager>();
    }
    return *manager;
}

void DestroyGuideManager() {
    std::unique_ptr<clsGuideManager>& manager = managerSlot();
    if (manager) {
        manager->destroy();
        manager.reset();
    }
}
