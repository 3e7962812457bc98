/*
 * Turns a 1-based tier index into a partner count and two prizes by reading one row of a constant
 * table.
 */
#include "CH/ch_collectionReward/CollectionReward.h"

#include <array>

namespace {

struct CollectionTier {
    int partners;
    int gems;
    int item;
    int itemCount;
};

// Row order is the tier number. Tier i needs 5 * i partners up to tier 24, but tier 25 needs 130,
// not 125, so the threshold must be read from the table and not computed.
constexpr std::array<CollectionTier, 25> kTiers = {{
    {5, 10, 120200, 4},  {10, 10, 130500, 4}, {15, 10, 130800, 4}, {20, 20, 110600, 4}, {25, 20, 110700, 4},
    {30, 20, 120900, 4}, {35, 30, 120500, 4}, {40, 30, 110100, 4}, {45, 30, 140200, 4}, {50, 40, 120300, 2},
    {55, 40, 120300, 2}, {60, 40, 120300, 2}, {65, 50, 130400, 2}, {70, 50, 130400, 2}, {75, 50, 130400, 2},
    {80, 50, 130200, 2}, {85, 50, 130200, 2}, {90, 50, 130200, 2}, {95, 50, 22012, 3},  {100, 50, 23012, 3},
    {105, 50, 24012, 3}, {110, 50, 21012, 3}, {115, 50, 21012, 3}, {120, 50, 21012, 3}, {130, 50, 21012, 3},
}};

} // namespace

std::optional<RewardTier> ch_getNextCollectionReward(int tierIndex) {
    // Must come before the lookup: index 0 would turn into a huge unsigned subscript. Tier 19
    // passes and gives 95 partners, 50 gems and three of item 22012.
    if (tierIndex < 1 || tierIndex > static_cast<int>(kTiers.size())) {
        return std::nullopt;
    }
    const CollectionTier& tier = kTiers[static_cast<std::size_t>(tierIndex - 1)];
    return RewardTier{tier.partners,
                      {{Enum_LootType::Gem, 0, tier.gems}, {Enum_LootType::Item, tier.item, tier.itemCount}}};
}
