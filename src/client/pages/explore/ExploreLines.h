#pragma once

// The dialogue lines of the explore page: the lead's lines for no count left (ids 800000 up
// to 800010) and the exploration lines of their speakers (800010 up to 900000).

#include "common/logic/config/Rows.h"

inline constexpr int kExploreNoCountFirstLine = 800000;
inline constexpr int kExploreFirstLine = 800010;
inline constexpr int kExploreLinesEnd = 900000;

// A line of the range, drawn uniformly among the rows the dialogue table holds there, so a gap
// in the ids is never drawn; nullptr when the table holds none.
const DialogueRow* chooseExploreLine(bool noCountLeft);

// A line the lead speaks (an id below 800010).
bool isLeadLine(const DialogueRow& line);
