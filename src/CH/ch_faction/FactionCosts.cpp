/*
 * Holds the clan's prices and gains as independent, stateless lookups. Values outside the known
 * kinds or levels fall through to an empty or zero result, which callers must tell apart from a
 * real price.
 */
#include "CH/ch_faction/FactionCosts.h"

#include <array>

int ch_getFactionMemberCount(int clanLevel) {
    return 5 + 5 * clanLevel;
}

std::optional<int> ch_getCreateFactionCost(Enum_createFactionType kind) {
    switch (kind) {
    case Enum_createFactionType::goldCost:
        return 500000;
    case Enum_createFactionType::gemCost:
        return 300;
    }
    return std::nullopt;
}

// The values are gold, gems and extra, in that order. Each kind here must also have a case in
// ch_getContributionGain, or a donation would cost something and earn nothing.
DonateCost ch_getDonateCost(Enum_donateType kind) {
    switch (kind) {
    case Enum_donateType::low:
        return {10000, 0, 0};
    case Enum_donateType::normal:
        return {0, 25, 0};
    case Enum_donateType::height:
        return {0, 125, 3};
    }
    return {};
}

int ch_getContributionGain(Enum_donateType kind) {
    switch (kind) {
    case Enum_donateType::low:
        return 20;
    case Enum_donateType::normal:
        return 50;
    case Enum_donateType::height:
        return 250;
    }
    return 0;
}

LootList ch_getDonateAward(int awardNumber) {
    if (awardNumber != 1 && awardNumber != 2) {
        return {};
    }
    return {{Enum_LootType::Item, 5313, 1}, {Enum_LootType::Item, 5303, 1}};
}

// The table is indexed from level 1, so raising a level 2 clan costs 1500.
int ch_getUpdateFactionCost(int clanLevel) {
    constexpr std::array<int, 4> kContributionToRaise = {500, 1500, 3500, 7000};
    if (clanLevel < 1 || clanLevel > static_cast<int>(kContributionToRaise.size())) {
        return 0;
    }
    return kContributionToRaise[static_cast<std::size_t>(clanLevel - 1)];
}
