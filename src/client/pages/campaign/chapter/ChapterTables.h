#pragma once

// The chapters' data built into the client: where a chapter's checkpoint buttons stand, the
// dotted path between two buttons, the chapter title images and the dialogue lines of a
// chapter's first entry. Elite chapter 100 + k shares normal chapter k's layout and title;
// chapter 99 has its own layout.

#include "common/logic/define/Constants.h"
#include "platform/engine/Geometry.h"

#include <array>
#include <string>
#include <vector>

// Slot i (1 to VAR_LEVEL_NUM) of a chapter at index i - 1, in the chapter picture's units from
// the scroll view's inner bottom-left corner. Every slot has a place, filled or not.
using LevelPositions = std::array<engine::Vec2, VAR_LEVEL_NUM>;

// By the chapter id modulo 100; an id of no chapter gets the common pattern.
LevelPositions getLevelPositions(int mapId);

// The centres of the dots between two buttons, in order from `from`: 60 units stay clear at
// each end and the rest is split into one stretch per 50 to 100 units, a dot in the middle of
// each. Buttons less than 170 units apart get none.
std::vector<engine::Vec2> getPathDotPositions(engine::Vec2 from, engine::Vec2 to);

// The title image of the chapter, by its id modulo 100 ("" for no chapter).
std::string getLevelName(int mapId);

// The dialogue ids of the chapter's first entry, by its exact id; empty for elite chapters,
// chapter 99 and any other id.
std::vector<int> getMapDialogues(int mapId);
