#pragma once

// What the pages over a battle read of the player record: the lead hero, its face and the
// line-up, shared by the result, level-up and dialogue pages.

#include "client/user/UserEntries.h"

#include <cstdint>
#include <string>
#include <vector>

// The line-up member whose id is leadId and whose type is a lead-hero type; nullptr when the
// line-up holds none.
const OwnedHero* lineupLead(std::int64_t leadId);

// The line-up's lead hero, else the player's own lead among all partners (a lead that is not
// in the line-up still has a face); nullptr when the player has none.
const OwnedHero* playerLead();

// The body image of the partner's hero row; empty without a partner or a row.
std::string leadBodyImage(const OwnedHero* hero);

// The line-up's partners by position, the lead hero moved to the front.
std::vector<const OwnedHero*> lineupLeadFirst();

// The player's level (the lead hero's); 0 without one.
int playerLevel();
