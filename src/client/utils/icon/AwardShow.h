#pragma once

// The reward pop-up: a loot's icon with its name, in its quality colour, and its count, that
// pops up at the window centre, rises and goes.

#include "common/logic/define/Enums.h"
#include "common/logic/shapes/Shapes.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"

#include <string>

inline constexpr const char* kAwardLayout = "res/UI/ui_itemWindow.json";
inline constexpr const char* kAwardSound = "eft_got_reward";
inline constexpr int kAwardZOrder = 20;
inline constexpr double kAwardGap = 0.7;

// The name a pop-up shows for a loot (as the row holds it) and its colour.
struct AwardName {
    std::string name;
    // The name is UTF-8 already (the currencies'); table names are GBK.
    bool isNoUTF8 = false;
    engine::Color3 color{255, 255, 255};
};

// Items by what their fragment makes, equipment and treasures on the equipment scale,
// partners on theirs, currencies white; Destiny, Loot and Contribution no name, white.
AwardName awardName(Enum_LootType type, int id);

// The pop-up, `delay` seconds from now, in the parent (the running scene when none); the
// sound plays at the call. Nothing without a parent.
void awardShow(Enum_LootType type, int id, double count = 1, double delay = 0,
               engine::Node* parent = nullptr);
// The loots in order, `gap` seconds apart, the first at once.
void awardShowForTable(const LootList& loots, double gap = kAwardGap);
