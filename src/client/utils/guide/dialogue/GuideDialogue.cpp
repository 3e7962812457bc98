/*
 * Gives the tutorial a presenter that shows one dialogue id as a one-element list and passes the
 * closing callback on.
 */
#include "client/utils/guide/dialogue/GuideDialogue.h"

#include "client/pages/battle/DialoguePage.h"
#include "client/utils/guide/GuideHooks.h"

#include <utility>

void registerGuideDialogue() {
    setGuideDialoguePresenter([](int dialogueId, std::function<void()> onClosed) {
        showDialogueLines({dialogueId}, nullptr, std::move(onClosed));
    });
}
