/*
 * Turns a scene's optional result record into one line that a test can compare as a string.
 */
#include "RecordText.h"

#include "client/pages/battle/ResultInfo.h"
#include "client/scene/battle/Battlescene.h"

std::string recordText(const clsBattlescene& scene) {
    if (!scene.resultInfo) {
        return "none";
    }
    const ResultInfo& r = *scene.resultInfo;
    // An optional field that is unset prints as "-", otherwise its integer value.
    const auto number = [](const auto& value) {
        return value ? std::to_string(static_cast<int>(*value)) : "-";
    };
    return "type " + number(r.type) + " result " + number(r.result) + " exp " + std::to_string(r.exp) +
           " gold " + std::to_string(r.gold) + " stars " + std::to_string(r.stars);
}
