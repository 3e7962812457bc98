#pragma once

// The opening of the pop-ups: the panel starts transparent at its resting scale less
// 0.2, centred on itself, then fades in while growing past the resting scale and settles.
// Their closing: the backdrop clears at once and the panel fades out while it shrinks.

#include "platform/engine/Node.h"

#include <functional>
#include <optional>

class clsBasePage;

inline constexpr double kPopupGrowSeconds = 0.2;
inline constexpr double kPopupSettleSeconds = 0.1;

// The resting scale of the panels that follow the window's height.
double windowPopupScale();
// Rests the panel at that scale, its centre on the centre of its parent (a page root, as large
// as the window).
void centreInWindow(engine::Node& panel, double scale);
// Plays the opening towards `scale`, overshooting by `overshoot`, from `from` (by default the
// resting scale less 0.2).
void playPopupOpening(engine::Node& panel, double scale, double overshoot = 0.05,
                      std::optional<double> from = std::nullopt);

// How a pop-up's panel leaves: it fades out over fadeSeconds while shrinking to scale over
// shrinkSeconds.
struct PopupClosing {
    double fadeSeconds;
    double shrinkSeconds;
    double scale;
};
// Clears the page's backdrop, stops what the panel (if any) plays and plays the closing on it;
// the page runs `done` once the shrink has taken its time.
void playPopupClosing(clsBasePage& page, engine::Node* panel, const PopupClosing& closing,
                      std::function<void()> done);
