#pragma once

// The fighting-power pop-up: the change of the line-up's total rises from the window centre
// and fades out. clsUser::controlShowFighting decides after every playerinfo whether to show it.

#include "common/logic/define/Enums.h"

#include <cstdint>

// Replaces any pop-up in the running scene (tag kTagFightingShow, z-order 999) with one
// showing the amount; nothing without a running scene. The whole takes 1.6 s, then removes
// itself.
void showTotalFighting(std::int64_t amount, bool rising, Enum_FightingShowType kind);
