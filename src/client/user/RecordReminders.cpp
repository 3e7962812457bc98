/*
 * Finds the hooks of the running scene by a dynamic_cast, which yields nullptr both without a
 * scene and for one lacking the interface.
 */
#include "client/user/RecordReminders.h"

#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

RecordReminders* runningSceneReminders() {
    return dynamic_cast<RecordReminders*>(engine::director().runningScene());
}

RecordReminders* hubReminders() {
    const engine::Scene* scene = engine::director().runningScene();
    return scene != nullptr && scene->tag() == kTagMainScene ? runningSceneReminders() : nullptr;
}
