#pragma once

// The ranking popup's layout, shared by the tower's ranking and the bosses' damage boards: its
// panel follows the window's height, its titles name the columns shown and its caption the
// player's own place.

#include "platform/engine/Node.h"
#include "platform/ui/ScrollView.h"

#include <optional>

inline constexpr const char* kRankPopupLayout = "res/UI/ui_zhaixingloupaiming.json";
inline constexpr const char* kRankPopupPanel = "pnl_paiming";
// The backdrop's opacity while the popup is open.
inline constexpr int kRankPopupBackdrop = 88;

// Centres the panel of the popup's root on the window at its laid-out scale times the window's
// height over the design height; answers that resting scale (1 without a panel).
double placeRankPopupPanel(engine::Node& root);
engine::Node* rankPopupPanel(engine::Node& root);
ui::ScrollView* rankPopupList(engine::Node& root);
// Shows the title of the value column in use: the floor or the damage, with or without level.
void showRankPopupTitles(engine::Node& root, bool level, bool floor, bool damage);
// A place shows its caption and number; none shows the not-ranked caption.
void showRankPopupOwnPlace(engine::Node& root, std::optional<int> place);
