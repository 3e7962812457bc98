#pragma once

// The stamina and vigour gates every action that spends them calls first. Without enough, the
// gate offers a held potion (the action is not performed; the player repeats it after
// drinking) or a purchase, and the caller stops.

#include <functional>

using GateAction = std::function<void()>;

// True when g_User holds at least `need`; false after an offer. `action` runs only once a
// confirmed purchase has been answered with success.
bool checkReduceStamina(int need, GateAction action);
bool checkReduceVigour(int need, GateAction action);
