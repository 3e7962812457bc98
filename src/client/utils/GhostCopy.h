#pragma once

// The ghost of a press or a shadow effect: a plain sprite showing what another one shows.

#include "platform/engine/Sprite.h"

// A new sprite with the picture's sprite frame (or, without one, its texture) and anchor.
engine::SpritePtr ghostCopyOf(const engine::Sprite& picture);
