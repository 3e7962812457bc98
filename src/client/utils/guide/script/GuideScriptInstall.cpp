/*
 * Registers two callbacks; the second asks for the manager at each call, so it holds no reference
 * to one.
 */
#include "client/utils/guide/script/GuideScriptInstall.h"

#include "client/user/TutorialReevaluation.h"
#include "client/utils/guide/GuideHooks.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/script/GuideScriptFile.h"

void registerGuideScript() {
    setGuideScript(builtInGuideEvents);
    setTutorialReevaluation([] { GetGuideManager().updateEventList(); });
}
