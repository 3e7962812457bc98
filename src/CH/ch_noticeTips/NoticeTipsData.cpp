#include "CH/ch_noticeTips/NoticeTipsData.h"

#include "CH/services/RuleServices.h"

#include <string_view>

extern const std::string_view kNoticeTipsData;

const nlohmann::json& noticeTipsData() {
    // The data is compiled in and checked by the tests, so it parses.
    static const nlohmann::json parsed = nlohmann::json::parse(kNoticeTipsData);
    return parsed;
}

std::size_t drawIndex(std::size_t count) {
    return static_cast<std::size_t>(ruleRandom(1, static_cast<int>(count)) - 1);
}
