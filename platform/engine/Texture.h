#pragma once

// A texture as the engine knows it headlessly: where it came from and its pixel size. A
// placeholder stands in for an image that is missing or unreadable.

#include "platform/engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Texture {
    // The full path it was loaded from (the cache key); empty for a placeholder.
    std::string key;
    Size size;
    bool placeholder = false;
    // Grows with every load, so a reloaded file is told from the texture it replaced.
    std::uint64_t serial = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace engine
