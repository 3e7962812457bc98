// Feeds arbitrary bytes to the image header reader: a size of at least one pixel each way,
// or nothing.

#include "platform/engine/ImageSize.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto imageSize = engine::readImageSize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (imageSize && (imageSize->width < 1 || imageSize->height < 1)) {
        __builtin_trap();
    }
    return 0;
}
