#pragma once

// What refining a record gives and which records ask before they go.

#include "client/user/UserEntries.h"

#include <cstdint>
#include <string>

struct RefineYield {
    std::int64_t soul = 0;
    std::int64_t rock = 0;
    std::int64_t gold = 0;

    RefineYield& operator+=(const RefineYield& other);
    bool empty() const { return soul == 0 && rock == 0 && gold == 0; }
    friend bool operator==(const RefineYield&, const RefineYield&) = default;
};

// A partner's row's soul and rock; nothing for a type without a row.
RefineYield refineYield(const OwnedHero& hero);
// A piece's price plus what strengthening it to its level cost, rounded down once.
RefineYield refineYield(const OwnedEquipment& equipment);

// Purple, orange and red partners; pieces of a quality above 16.
bool isPrecious(const OwnedHero& hero);
bool isPrecious(const OwnedEquipment& equipment);

// The yield line: "<soul>魂玉" and ";<rock>灵玉" for partners (each left out at 0), "<gold>银两"
// for pieces, empty at 0.
std::string heroYieldText(const RefineYield& totals);
std::string equipYieldText(const RefineYield& totals);
