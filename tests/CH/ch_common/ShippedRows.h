#pragma once

// Checks that the ids a rule sheet names have their rows in the shipped game data, so a
// reward never points at a partner, item or equipment the client cannot show.

#include "common/logic/config/GameData.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/shapes/Shapes.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace test {

// The shipped data, loaded once per test program; when it does not load, every check fails
// by exception.
inline void loadShippedData() {
    static const bool loaded = loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT));
    if (!loaded) {
        throw std::runtime_error("the shipped game data does not load");
    }
}

// One line for every entry of the list whose partner, item or equipment has no row.
inline std::vector<std::string> lootWithoutRows(const LootList& loot, const std::string& where) {
    loadShippedData();
    std::vector<std::string> missing;
    for (const LootTriple& entry : loot) {
        const bool found =
            entry.type == Enum_LootType::Hero        ? g_heroConfig.find(entry.id) != nullptr
            : entry.type == Enum_LootType::Item      ? g_itemDataConfig.find(entry.id) != nullptr
            : entry.type == Enum_LootType::Equipment ? g_equipDataConfig.find(entry.id) != nullptr
            : entry.type == Enum_LootType::Treasure  ? g_treasureDataConfig.find(entry.id) != nullptr
                                                     : true;
        if (!found) {
            missing.push_back(where + " names " + std::to_string(static_cast<int>(entry.type)) + "/" +
                              std::to_string(entry.id) + ", which has no row");
        }
    }
    return missing;
}

} // namespace test
