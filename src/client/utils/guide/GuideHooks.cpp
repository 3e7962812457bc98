/*
 * Keeps the dialogue presenter and the script in function-local statics, so each slot is
 * constructed on first use, whatever the order of static initialisation. The getters return
 * references, through which a later installation is visible.
 */
#include "client/utils/guide/GuideHooks.h"

#include <utility>

namespace {

GuideDialoguePresenter& presenterSlot() {
    static GuideDialoguePresenter presenter;
    return presenter;
}

GuideScript& scriptSlot() {
    static GuideScript script;
    return script;
}

} // namespace

void setGuideDialoguePresenter(GuideDialoguePresenter presenter) {
    presenterSlot() = std::move(presenter);
}

void setGuideScript(GuideScript script) {
    scriptSlot() = std::move(script);
}

const GuideDialoguePresenter& guideDialoguePresenter() {
    return presenterSlot();
}

const GuideScript& guideScript() {
    return scriptSlot();
}
