#pragma once

// The hub's buildings and buttons as one table: the widget, what must hold before it opens
// (a list that is not full, a feature gate), what it opens, and what the hub does after.

#include "CH/ch_common/FunctionGate.h"
#include "client/utils/WidgetPath.h"

#include <functional>
#include <optional>
#include <vector>

class clsMainScene;

struct HubEntry {
    // From the hub's widget tree.
    WidgetPath path;
    // True when the tap must stop (a full list; it has shown its offer).
    std::function<bool()> refuse;
    std::optional<Enum_Function> gate;
    std::function<void(clsMainScene&)> open;
    // The chat bar slides down before the page opens (the prize wheels).
    bool slidesChatDown = false;
    bool collapsesMenu = false;
    bool hidesUI = false;
    // Bound to the touch end of a plain widget instead of a button's press and release.
    bool touchEndOnly = false;
};

// The world map's buildings in their order; the index (1 on) names the building animation.
const std::vector<HubEntry>& hubBuildings();
// The top buttons, the chat bar, the avatar, the sky's tower and the menu.
const std::vector<HubEntry>& hubButtons();
