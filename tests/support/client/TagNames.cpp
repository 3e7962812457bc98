#include "support/client/TagNames.h"

#include "common/logic/define/Tags.h"

#include <array>
#include <utility>

namespace test {
namespace {

// Generated from Tags.h at configure time: {"kTagMainScene", kTagMainScene}, ...
constexpr std::pair<std::string_view, int> kTags[] = {
#include "TagNames.inc"
};

} // namespace

std::optional<int> tagByName(std::string_view name) {
    for (const auto& [tagName, value] : kTags) {
        if (tagName == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace test
