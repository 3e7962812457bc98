#pragma once

// What the reward pop-ups' rows share: the award icons in their numbered slots, the endless
// pulse of what can be claimed, and lists whose rows hang from the top of the inner area.

#include "client/utils/icon/IconManager.h"
#include "common/logic/shapes/Shapes.h"
#include "platform/ui/ScrollView.h"

#include <string_view>
#include <vector>

inline constexpr double kRowGap = 3;

struct PlacedAward {
    LootTriple award;
    clsIconManager* icon = nullptr;
};

// Award i (from 1) in the row's child named prefix + "0" + i, centred at z-order 2; an award
// whose slot the row lacks is not shown. Answers the icons made, in award order.
std::vector<PlacedAward> fillAwardSlots(engine::Node& row, std::string_view prefix, const LootList& awards,
                                        bool treasureAsItem = false);

// Scales the node by the factor over the seconds and back, for ever.
void pulseForever(engine::Node& node, double factor, double seconds);
// Stops the pulse and puts the scale back to 1.
void stopPulse(engine::Node& node);

// Empties the list and jumps it to its top.
void clearList(ui::ScrollView& list);
// The rows one below the other from the top, kRowGap apart (and kRowGap above the first); the
// inner area is the larger of their total height and the list's own.
void stackRowsFromTop(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows);
