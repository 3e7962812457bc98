#include "client/pages/battle/ResultPage.h"

#include "client/scene/TransitionScene.h"
#include "platform/engine/Director.h"

// Until the result pages exist the battle leaves at once: the cover closes over the battle
// scene and the scene beneath comes back.
void ShowResultPage(const ResultInfo&) {
    auto* running = dynamic_cast<clsTransitionScene*>(engine::director().runningScene());
    if (running == nullptr)
        return;
    running->showTransition([] { engine::director().popScene(); });
}
