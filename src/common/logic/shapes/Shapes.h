#pragma once

// The record shapes every rule sheet shares. Pages, reward pop-ups and the server read
// rewards in these shapes, so their field order is the display and message order.

#include "common/logic/define/Enums.h"

#include <iosfwd>
#include <vector>

// One reward: what kind, which one (the configuration id; 0 for currencies) and how many.
// A count of 0 appears only in display-only lists, which show what can be won.
struct LootTriple {
    Enum_LootType type{};
    int id = 0;
    int count = 0;

    friend bool operator==(const LootTriple&, const LootTriple&) = default;
};

// One bundle in display order: entry i goes to icon slot i.
using LootList = std::vector<LootTriple>;

// The keyed form of a loot triple that server messages carry.
struct RewardRecord {
    Enum_LootType type{};
    int value = 0;
    int count = 0;

    friend bool operator==(const RewardRecord&, const RewardRecord&) = default;
};

// A threshold (stars, floor, partners collected, player level) and its prize; a prize of
// one triple is a list of one. Tier lists ascend strictly by threshold.
struct RewardTier {
    int threshold = 0;
    LootList prize;

    friend bool operator==(const RewardTier&, const RewardTier&) = default;
};

// One entry of a draw table: drawn with the chance weight / sum of the table's weights.
// The server reports a drawn entry by its 1-based position in the table.
struct WeightedLoot {
    LootTriple loot;
    int weight = 0;

    friend bool operator==(const WeightedLoot&, const WeightedLoot&) = default;
};

// A calendar moment in the device's local time zone.
struct CalendarRecord {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int min = 0;
    int sec = 0;

    friend bool operator==(const CalendarRecord&, const CalendarRecord&) = default;
};

// A feature is shown while start <= now <= end; ends are given at second 59.
struct EventWindow {
    CalendarRecord start;
    CalendarRecord end;

    friend bool operator==(const EventWindow&, const EventWindow&) = default;
};

// Readable forms for logs and test failures.
std::ostream& operator<<(std::ostream& out, const LootTriple& loot);
std::ostream& operator<<(std::ostream& out, const RewardRecord& record);
std::ostream& operator<<(std::ostream& out, const RewardTier& tier);
std::ostream& operator<<(std::ostream& out, const WeightedLoot& entry);
std::ostream& operator<<(std::ostream& out, const CalendarRecord& moment);
std::ostream& operator<<(std::ostream& out, const EventWindow& window);
