#pragma once

// Which partners the partner list shows for each use, and its two orders.

#include "client/units/bag/PickedSet.h"
#include "client/user/UserEntries.h"

#include <span>
#include <vector>

// The uses of the list: which partners it lists and which row controls it shows. Any other
// value lists every partner with no controls.
enum HeroBagShowType {
    kHeroBagShowTypeNormal = 1,
    kHeroBagShowTypeChanged = 2,
    kHeroBagShowTypeEvolve = 3,
    kHeroBagShowTypeRebirth = 4,
    kHeroBagShowTypeMultiSelected = 5,
};

enum HeroBagSortType {
    kHeroBagSortTypePosition = 1,
    kHeroBagSortTypeSelect = 2,
};

// The chosen partners by instance id, in the order of picking.
using HeroSelection = PickedSet<OwnedHero>;

// The partners of g_User.herosArray the show type lists, in its order, into `listed` (cleared
// first, its storage kept). topId 0 is no top partner; ignored partners compare by id.
void listHeroes(std::vector<OwnedHero>& listed, int showType, InstanceId topId,
                std::span<const OwnedHero> ignored);

// Strict orders, each ending on the instance id ascending, so partners equal in every key
// (and two lead heroes) keep one order. A partner without a hero row sorts as quality 0.
// Position: the top partner, then lead heroes, then line-up members (position not 0), then
// the rest; Select: the selected partners, then the rest. Within a group: level descending,
// quality descending, hero id ascending.
void sortHeroes(std::vector<const OwnedHero*>& heroes, HeroBagSortType sortType, InstanceId topId,
                const HeroSelection& selection);
