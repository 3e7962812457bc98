#pragma once

// Clan (仙派) founding, membership, donation and levelling rules.

#include "common/logic/define/Enums.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>

// Member cap of a clan of level L: 5 + 5 L.
int ch_getFactionMemberCount(int clanLevel);

// Founding price: gold for goldCost, gems for gemCost; nothing for any other kind.
std::optional<int> ch_getCreateFactionCost(Enum_createFactionType kind);

struct DonateCost {
    int gold = 0;
    int gems = 0;
    // Carried for the server; the client does not read it (3 for the high donation).
    int extra = 0;

    friend bool operator==(const DonateCost&, const DonateCost&) = default;
};

// The price of one donation; an unknown kind costs and earns nothing.
DonateCost ch_getDonateCost(Enum_donateType kind);

// Contribution earned by one donation; an unknown kind earns nothing.
int ch_getContributionGain(Enum_donateType kind);

// The donation page's progress awards 1 and 2; an empty list for any other number.
LootList ch_getDonateAward(int awardNumber);

// Clan contribution needed to raise the clan from level L (1 to 4); 0 at the top and for
// any other level.
int ch_getUpdateFactionCost(int clanLevel);
