/*
 * Holds the single tutorial manager in a function-local unique_ptr, filled by the first
 * GetGuideManager call and again after a destroy. Its methods answer as for an empty script.
 */
#include "client/utils/guide/GuideManager.h"

#include <memory>

namespace {

std::unique_ptr<clsGuideManager>& managerSlot() {
    static std::unique_ptr<clsGuideManager> manager;
    return manager;
}

} // namespace

// The script holds no event yet: there is nothing to evaluate.
void clsGuideManager::start() {}

void clsGuideManager::updateEventList() {}

bool clsGuideManager::checkGuiding() const {
    return false;
}

void clsGuideManager::skipCurrentEvent() {}

std::optional<std::pair<int, int>> clsGuideManager::lineupSwapAsked() const {
    return std::nullopt;
}

clsGuideManager& GetGuideManager() {
    auto& manager = managerSlot();
    if (!manager)
        manager = std::make_unique<clsGuideManager>();
    return *manager;
}

void DestroyGuideManager() {
    // References handed out by GetGuideManager end here; callers have to fetch the manager again.
    managerSlot().reset();
}
