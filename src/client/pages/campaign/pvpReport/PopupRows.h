#pragma once

// The report and reward popups' lists: rows stacked from the top in the order given (the first
// 5 below the top of the inner area, each further one 3 below the one above, centred across),
// the inner area at least as tall as the view, and each row sliding in from one row-width to
// the right, 0.1 s after the one above it.

#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <vector>

inline constexpr double kPopupRowTop = 5;
inline constexpr double kPopupRowGap = 3;
inline constexpr double kPopupRowSlideSeconds = 0.5;
inline constexpr double kPopupRowStagger = 0.1;

// Empties the list first and scrolls it to the top.
void stackPopupRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows);
