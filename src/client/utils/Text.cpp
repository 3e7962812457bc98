/*
 * Converts in both directions through one helper over host::iconv, which hands the input back when
 * there is no converted form.
 */
#include "client/utils/Text.h"

#include "client/utils/Console.h"
#include "platform/host/core/TextEncoding.h"

#include <string>

namespace {

std::string convert(std::string_view text, std::string_view from, std::string_view to) {
    if (std::optional<std::string> converted = host::iconv(text, from, to)) {
        return *converted;
    }
    // The caller gets no other sign of the failure, so a returned text can still be in its source
    // encoding.
    echoError("a text of " + std::to_string(text.size()) + " bytes is not " + std::string(from) +
              " or has no " + std::string(to) + " form; kept unconverted");
    return std::string(text);
}

} // namespace

std::string toUTF8(std::string_view gbk) {
    return convert(gbk, "GBK", "UTF-8");
}

std::string toGBK(std::string_view utf8) {
    return convert(utf8, "UTF-8", "GBK");
}
