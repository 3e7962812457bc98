#pragma once

// The tutorial manager: leads the player through the script's events on the live screens.
// Scenes, pages and packet handlers reach it through GetGuideManager(). It builds its events
// from the installed script (setGuideScript, GuideHooks.h) when it is made; once started it
// runs a tick every 1/60 s that starts due events and steps the executing event's head stage.
// Progress is the bit set of finished events, sent to the server as "guideRecordRequest".

#include "client/utils/guide/GuideEvent.h"
#include "client/utils/guide/GuideTypes.h"
#include "platform/engine/Scheduler.h"

#include <memory>
#include <optional>
#include <vector>

class clsGuideManager {
public:
    // A stage of the executing event that has not found its target by then shows the skip
    // overlay, so a target that never appears cannot hold the game.
    static constexpr double kTargetWaitSeconds = 10;

    clsGuideManager();
    clsGuideManager(const clsGuideManager&) = delete;
    clsGuideManager& operator=(const clsGuideManager&) = delete;

    // Schedules the tick once; later calls do nothing.
    void start();
    // Evaluates every event anew: finished ones complete, due ones are activated.
    void updateEventList();
    // ORs the flag into the received-flag mask.
    void onMsgRecieved(GuideMsgFlag flag);
    // False only while the executing event's head stage is a LINEUP stage whose swap differs
    // from the condition's.
    [[nodiscard]] bool checkGuideCondition(const GuideCondition& condition) const;
    // The kind of the executing event's head stage.
    [[nodiscard]] std::optional<GuideType> getCurrentStageConditionType() const;
    // True while an event executes and its head stage's target is on screen now.
    [[nodiscard]] bool checkGuiding() const;
    // True while the executing event's head stage has a path into the battle scene.
    [[nodiscard]] bool checkBattleGuiding() const;
    // Finishes the executing event and records it again; nothing when none executes.
    void skipCurrentEvent();
    // The executing event's head stage, or nullptr.
    [[nodiscard]] clsGuideStage* getCurrentStage() const;
    // The first activated event that executes, or nullptr.
    [[nodiscard]] clsGuideEvent* getExcusingEvent() const;
    [[nodiscard]] const std::vector<clsGuideEvent*>& getActivatedEventList() const {
        return activatedEventList_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<clsGuideEvent>>& eventList() const { return eventList_; }
    [[nodiscard]] std::optional<GuideFlags> guideRecordFlags() const { return guideRecordFlags_; }

    // Stops the tick, completes the executing event and forgets every event.
    void destroy();
    // One tick (the scheduler calls it).
    void onTick();

private:
    void initGuideEventList();
    void updateActivatedEventList();
    void removeActivated(const clsGuideEvent& event);
    void recordDone(const clsGuideEvent& event);
    void watchTargetWait();

    std::vector<std::unique_ptr<clsGuideEvent>> eventList_;
    std::vector<clsGuideEvent*> activatedEventList_;
    std::optional<GuideFlags> guideRecordFlags_;
    std::optional<engine::EntryHandle> scheduleID_;
    // The head stage waiting for its target, and since when (process clock).
    const clsGuideStage* waitingStage_ = nullptr;
    double waitingSince_ = 0;
};

clsGuideManager& GetGuideManager();
// Throws the manager away; the next GetGuideManager() makes a fresh one.
void DestroyGuideManager();
