#pragma once

// A named rectangle of a texture: one image of a sprite atlas.

#include "platform/engine/Texture.h"

#include <memory>
#include <string>

namespace engine {

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    // Where the image lies in the texture, in pixels.
    Rect rect;
    // Stored turned a quarter turn in the atlas.
    bool rotated = false;
    // The trimmed image's offset from the centre of its untrimmed original, and that size.
    Vec2 offset;
    Size originalSize;
};

using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

} // namespace engine
