#include "CH/ch_worldBoss/BossChatLines.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json textSegment(std::string_view colour, std::string_view text) {
    return {{"t", "text"}, {"c", colour}, {"s", text}, {"f_s", 24}};
}

// Every system line opens with the yellow prefix; the prefix ends with three spaces.
std::string systemLine(nlohmann::json segments) {
    segments.insert(segments.begin(), textSegment("ffffff00", "【系统】:   "));
    // A name that is not valid UTF-8 is mended rather than refused: the line still goes out.
    return nlohmann::json{{"s", std::move(segments)}}.dump(-1, ' ', false,
                                                           nlohmann::json::error_handler_t::replace);
}

nlohmann::json bodyText(std::string_view text) {
    return textSegment("ffffffff", text);
}

} // namespace

std::string ch_getBossBattleBeginTip() {
    return systemLine(nlohmann::json::array({bodyText("东海上突然狂风大作，似有异兽出没。")}));
}

std::string ch_getBossBattleEndingTip(std::optional<std::string_view> killerName, std::int64_t killerId) {
    if (!killerName) {
        return systemLine(
            nlohmann::json::array({bodyText("东海上突然狂风大作，趁众仙友一不留神之际，东海异兽不见了。")}));
    }
    // The name is the player's own text: the encoder escapes it.
    const nlohmann::json killer = {
        {"t", "playerdata"}, {"id", std::to_string(killerId)}, {"name", *killerName}};
    return systemLine(nlohmann::json::array(
        {bodyText("东海异兽与众仙友大战数百回合，终于被英明神武的"), killer, bodyText("一刀毙命。")}));
}
