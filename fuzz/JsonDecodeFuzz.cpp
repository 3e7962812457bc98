// Feeds arbitrary bytes to the JSON decoder of the local store: it must answer a value or an
// error, never crash, and a decoded document must encode and decode back to the same text.

#include "common/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonResult<Value> decoded = jsonDecode(text);
    if (!decoded.ok()) {
        return 0;
    }
    // Decoding a store and writing it back must not lose it.
    JsonResult<std::string> encoded = jsonEncode(decoded.value);
    if (!encoded.ok()) {
        __builtin_trap();
    }
    JsonResult<Value> again = jsonDecode(encoded.value);
    if (!again.ok() || jsonEncode(again.value).value != encoded.value) {
        __builtin_trap();
    }
    return 0;
}
