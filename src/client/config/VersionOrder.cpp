/*
 * Compares two version texts by turning both into lists of numbers and looking for the first
 * position where they differ. A text that cannot be parsed whole yields no order at all.
 */
#include "client/config/VersionOrder.h"

#include "platform/host/core/Log.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// An empty text, a trailing dot as in "2.", a sign, a letter or a number too large for the type
// rejects the whole text.
std::optional<std::vector<unsigned long long>> versionParts(std::string_view text) {
    std::vector<unsigned long long> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t dot = std::min(text.find('.', begin), text.size());
        const std::string_view part = text.substr(begin, dot - begin);
        unsigned long long number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
            return std::nullopt;
        }
        parts.push_back(number);
        if (dot == text.size()) {
            return parts;
        }
        begin = dot + 1;
    }
}

} // namespace

std::optional<int> compareVersions(std::string_view a, std::string_view b) {
    const auto left = versionParts(a);
    const auto right = versionParts(b);
    if (!left || !right) {
        host::logLine("version order: \"" + std::string(left ? b : a) +
                      "\" is not a version of dotted numbers");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < std::max(left->size(), right->size()); ++i) {
        const unsigned long long x = i < left->size() ? (*left)[i] : 0;
        const unsigned long long y = i < right->size() ? (*right)[i] : 0;
        // The first difference decides: "1.10" against "1.9" ties on 1, then 10 against 9 gives 1.
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}
