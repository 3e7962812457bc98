/*
 * Runs named coroutines one step at a time: add stores one and takes its first step, and tick
 * resumes the stored ones in name order, removing those found dead.
 */
#include "client/CoroutineMgr.h"

#include "platform/host/core/Log.h"

#include <vector>

clsgCoroutineMgr g_coroutineMgr;

bool clsgCoroutineMgr::add(const std::string& name, CoroutinePtr coroutine) {
    if (list_.find(name) != list_.end()) {
        host::logLine("coroutine " + name + " runs already");
        return false;
    }
    // Stored before the first step, so a step that adds its own name again is refused.
    list_[name] = coroutine;
    const CoStep step = coroutine->resume();
    if (step.state == CoStep::State::failed) {
        logCoroutineError(name, step.error);
    }
    return true;
}

clsCoroutine* clsgCoroutineMgr::get(std::string_view name) const {
    const auto found = list_.find(name);
    return found == list_.end() ? nullptr : found->second.get();
}

// Works on a copy of the list, so adding or erasing entries cannot disturb the loop.
void clsgCoroutineMgr::tick() {
    // A step may add coroutines; they run from the next tick.
    std::vector<std::pair<std::string, CoroutinePtr>> live(list_.begin(), list_.end());
    for (const auto& [name, coroutine] : live) {
        if (coroutine->isDead()) {
            list_.erase(name);
            continue;
        }
        const CoStep step = coroutine->resume();
        if (step.state == CoStep::State::failed) {
            logCoroutineError(name, step.error);
            list_.erase(name);
            return;
        }
    }
}
