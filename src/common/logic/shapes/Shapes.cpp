/*
 * Writes the shared records as one-line text. The larger records print their nested ones through
 * the same operators, so a tier reuses the triple form. A window reuses the moment form in the
 * same way.
 */
#include "common/logic/shapes/Shapes.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const LootTriple& loot) {
    return out << '{' << static_cast<int>(loot.type) << ", " << loot.id << ", " << loot.count << '}';
}

std::ostream& operator<<(std::ostream& out, const RewardRecord& record) {
    return out << "{type " << static_cast<int>(record.type) << ", value " << record.value << ", count "
               << record.count << '}';
}

std::ostream& operator<<(std::ostream& out, const RewardTier& tier) {
    out << '{' << tier.threshold << ", {";
    // Empty before the first triple, so an empty prize prints as {} and no comma leads or trails.
    const char* separator = "";
    for (const LootTriple& loot : tier.prize) {
        out << separator << loot;
        separator = ", ";
    }
    return out << "}}";
}

std::ostream& operator<<(std::ostream& out, const WeightedLoot& entry) {
    return out << '{' << entry.loot << ", weight " << entry.weight << '}';
}

std::ostream& operator<<(std::ostream& out, const CalendarRecord& moment) {
    // Parts are written without added zeros, so eight o'clock sharp reads 8:0:0.
    return out << moment.year << '-' << moment.month << '-' << moment.day << ' ' << moment.hour << ':'
               << moment.min << ':' << moment.sec;
}

std::ostream& operator<<(std::ostream& out, const EventWindow& window) {
    return out << window.start << " .. " << window.end;
}
