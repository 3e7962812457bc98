/*
 * Keeps one callback in a function-local static, created on first use; installing again replaces
 * it, and an empty one is skipped.
 */
#include "client/user/TutorialReevaluation.h"

namespace {

std::function<void()>& installed() {
    static std::function<void()> reevaluate;
    return reevaluate;
}

} // namespace

void setTutorialReevaluation(std::function<void()> reevaluate) {
    installed() = std::move(reevaluate);
}

void reevaluateTutorial() {
    if (installed()) {
        installed()();
    }
}
