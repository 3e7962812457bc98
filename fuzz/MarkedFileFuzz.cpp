// Feeds arbitrary bytes to the decoder of marked files: it must answer the plain text or
// nothing, and whatever is coded must decode to itself.

#include "platform/host/core/MarkedFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)host::decodeStr(bytes);
    if (host::decodeStr(host::encodeStr(bytes)) != bytes) {
        __builtin_trap();
    }
    return 0;
}
