#include "CH/ch_noticeTips/NoticeTipsData.h"

#include "CH/services/RuleServices.h"

#include <algorithm>
#include <string_view>

extern const std::string_view kNoticeTipsData;

const nlohmann::json& noticeTipsData() {
    // The data is compiled in and checked by the tests, so it parses.
    static const nlohmann::json parsed = nlohmann::json::parse(kNoticeTipsData);
    return parsed;
}

std::size_t drawIndex(std::size_t count) {
    const int last = static_cast<int>(count);
    return static_cast<std::size_t>(std::clamp(ruleRandom(1, last), 1, last) - 1);
}
