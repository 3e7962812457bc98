/*
 * Shows one centred label naming the scene that comes next and logs that name.
 */
#include "client/scene/login/NextSceneStandIn.h"

#include "client/utils/Resolution.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Labels.h"

clsNextSceneStandIn::clsNextSceneStandIn(std::string next) : next_(std::move(next)) {
    // Uses next_, as the parameter was already moved from.
    auto label = ui::TextLabel::create("next: " + next_, "", 28);
    label->setName("lbt_next");
    label->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    addChild(label);
    host::logLine("login: " + next_ + " is not built yet, a stand-in shows");
}
