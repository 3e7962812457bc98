#pragma once

// What both forge tabs play when a strengthening succeeds: the effect on the card and its
// sound.

#include "platform/engine/Node.h"

inline constexpr int kStrengthenEffect = 90004;
inline constexpr int kStrengthenEffectZOrder = 10;
inline constexpr const char* kStrengthenSound = "eft_equip_intensify";

// The effect at the card's centre (none without a card) and the sound.
void playStrengthenEffect(engine::Node* card);
