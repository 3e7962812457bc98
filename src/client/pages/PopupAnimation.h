#pragma once

// The opening of the pop-ups: the panel starts transparent at its resting scale less
// 0.2, centred on itself, then fades in while growing past the resting scale and settles.

#include "platform/engine/Node.h"

inline constexpr double kPopupGrowSeconds = 0.2;
inline constexpr double kPopupSettleSeconds = 0.1;

// The resting scale of the panels that follow the window's height.
double windowPopupScale();
// Rests the panel at that scale, its centre on the centre of its parent (a page root, as large
// as the window).
void centreInWindow(engine::Node& panel, double scale);
// Plays the opening towards `scale`, overshooting by `overshoot`.
void playPopupOpening(engine::Node& panel, double scale, double overshoot = 0.05);
