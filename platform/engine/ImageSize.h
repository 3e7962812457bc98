#pragma once

// The pixel size of an image, read from its header alone (PNG and JPEG), so that sizes are
// known without decoding pixels.

#include "platform/engine/Geometry.h"

#include <optional>
#include <string_view>

namespace engine {

// Nothing when the bytes are neither a PNG nor a JPEG with a readable size.
std::optional<Size> readImageSize(std::string_view bytes);

} // namespace engine
