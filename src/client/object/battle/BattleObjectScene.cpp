/*
 * Keeps the handles of delayed calls so that they can be cancelled together. callLater adds a
 * handle, the entry erases it on firing, and cancelObjectCalls, which the destructor also runs,
 * unschedules the rest.
 */
#include "client/object/battle/BattleObjectScene.h"

#include "client/utils/Timers.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <memory>

clsBattleObjectScene::~clsBattleObjectScene() {
    cancelObjectCalls();
}

void clsBattleObjectScene::callLater(double seconds, std::function<void()> call) {
    // The handle is known only after scheduling; the entry drops itself from the list when it fires.
    auto handle = std::make_shared<engine::EntryHandle>(0);
    *handle = scheduleOnce(
        [this, handle, call = std::move(call)] {
            // Erased before call() runs, so a count or a cancel made inside call() no longer
            // includes this entry.
            std::erase(pending_, *handle);
            call();
        },
        seconds);
    pending_.push_back(*handle);
}

void clsBattleObjectScene::cancelObjectCalls() {
    auto& scheduler = engine::director().scheduler();
    for (auto handle : pending_)
        scheduler.unschedule(handle);
    pending_.clear();
}

std::size_t clsBattleObjectScene::pendingObjectCalls() const {
    return pending_.size();
}
