/*
 * Swaps scenes behind the transition's cover, so the player does not see the battle scene go.
 */
#include "client/pages/battle/LeaveBattle.h"

#include "client/scene/TransitionScene.h"
#include "client/utils/Console.h"
#include "platform/engine/Director.h"

bool leaveBattle(std::function<void()> whenCovered) {
    // The cast gives null both for a scene of another type and for no scene at all.
    auto* running = dynamic_cast<clsTransitionScene*>(engine::director().runningScene());
    if (running == nullptr) {
        echoError("leaveBattle: the running scene has no transition");
        return false;
    }
    running->showTransition([whenCovered = std::move(whenCovered)] {
        engine::director().popScene();
        if (whenCovered) {
            whenCovered();
        }
    });
    return true;
}
