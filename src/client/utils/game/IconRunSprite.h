#pragma once

// The running light around an icon's frame.

#include "platform/ui/Panel.h"

inline constexpr int kIconRunEffect = 20007;
inline constexpr double kIconRunSecondsPerSide = 0.3;

// A panel whose effect (of the effect id) runs around a width x height rectangle for ever from
// the panel's origin, its lower-left corner: up the left side along a curve bulging `bulge`
// outwards, right along the top, down the right side bulging outwards, left along the bottom,
// at one speed. With reverse each move is played backwards, in the same order (down, left, up,
// right): a reversed runner placed at the upper-right corner chases the plain one.
ui::PanelPtr getIconRunSprite(double bulge, double height, double width, bool reverse = false,
                              double secondsPerSide = kIconRunSecondsPerSide, int effectId = kIconRunEffect);
