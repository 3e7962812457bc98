/*
 * Builds loot triples so that reward tables read as kind, id and count. The kinds without an id
 * take only a count and store id 0.
 */
#pragma once

// Short forms for the literal reward tables of the rule sheets.

#include "common/logic/shapes/Shapes.h"

namespace loot {

inline LootTriple gems(int count) {
    return {Enum_LootType::Gem, 0, count};
}
inline LootTriple gold(int count) {
    return {Enum_LootType::Gold, 0, count};
}
inline LootTriple soul(int count) {
    return {Enum_LootType::Soul, 0, count};
}
inline LootTriple rock(int count) {
    return {Enum_LootType::Rock, 0, count};
}
inline LootTriple item(int id, int count) {
    return {Enum_LootType::Item, id, count};
}
// One piece is the default here and for treasures and heroes, while an item needs its count
// spelled out.
inline LootTriple equipment(int id, int count = 1) {
    return {Enum_LootType::Equipment, id, count};
}
inline LootTriple treasure(int id, int count = 1) {
    return {Enum_LootType::Treasure, id, count};
}
inline LootTriple hero(int id, int count = 1) {
    return {Enum_LootType::Hero, id, count};
}

} // namespace loot
