/*
 * Checks the clan rules for costs, donations, the task picture and the clan boss against fixed
 * numbers. Most are plain lookups by level or kind, tried inside and outside their range; the
 * picture is drawn through a scripted random source, and the fight reward is computed from damage
 * and boss level. The last test looks up the awarded items in the shipped game data. Out-of-range
 * input is not answered uniformly: depending on the rule it gives an empty optional, zero or an
 * empty list.
 */
#include "CH/ch_common/RuleTestServices.h"
#include "CH/ch_common/ShippedRows.h"
#include "CH/ch_faction/FactionBoss.h"
#include "CH/ch_faction/FactionCosts.h"
#include "CH/ch_faction/FactionTaskImage.h"

#include <gtest/gtest.h>

namespace {

// One past the highest kind used here, to reach the branch for unknown kinds.
const auto kUnknownDonation = static_cast<Enum_donateType>(4);

} // namespace

TEST(FactionCosts, FoundingMembershipAndLevels) {
    // The samples fit 5 + 5 × level: 5 at level 0, 10 at level 1 and 30 at level 5.
    EXPECT_EQ(ch_getFactionMemberCount(0), 5);
    EXPECT_EQ(ch_getFactionMemberCount(1), 10);
    EXPECT_EQ(ch_getFactionMemberCount(5), 30);
    EXPECT_EQ(ch_getCreateFactionCost(Enum_createFactionType::goldCost), 500000);
    EXPECT_EQ(ch_getCreateFactionCost(Enum_createFactionType::gemCost), 300);
    EXPECT_EQ(ch_getCreateFactionCost(static_cast<Enum_createFactionType>(3)), std::nullopt);
    // Indexed by clan level itself, so the entries for 0 and 5 state that these levels give a cost
    // of 0, not an empty optional.
    const int toRaise[] = {0, 500, 1500, 3500, 7000, 0};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(ch_getUpdateFactionCost(level), toRaise[level]) << "clan level " << level;
    }
}

TEST(FactionCosts, DonationsAndTheirAwards) {
    EXPECT_EQ(ch_getDonateCost(Enum_donateType::low), (DonateCost{10000, 0, 0}));
    EXPECT_EQ(ch_getDonateCost(Enum_donateType::normal), (DonateCost{0, 25, 0}));
    EXPECT_EQ(ch_getDonateCost(Enum_donateType::height), (DonateCost{0, 125, 3}));
    EXPECT_EQ(ch_getDonateCost(kUnknownDonation), (DonateCost{0, 0, 0}));
    EXPECT_EQ(ch_getContributionGain(Enum_donateType::low), 20);
    EXPECT_EQ(ch_getContributionGain(Enum_donateType::normal), 50);
    EXPECT_EQ(ch_getContributionGain(Enum_donateType::height), 250);
    EXPECT_EQ(ch_getContributionGain(kUnknownDonation), 0); // an unknown kind earns nothing
    EXPECT_EQ(ch_getContributionGain(static_cast<Enum_donateType>(0)), 0);

    // Both valid arguments share one award, and the order of the two items counts in the
    // comparison.
    const LootList award = {{Enum_LootType::Item, 5313, 1}, {Enum_LootType::Item, 5303, 1}};
    EXPECT_EQ(ch_getDonateAward(1), award);
    EXPECT_EQ(ch_getDonateAward(2), award);
    EXPECT_TRUE(ch_getDonateAward(0).empty());
    EXPECT_TRUE(ch_getDonateAward(3).empty());
}

TEST(FactionTaskImage, DrawsOneOfSixCards) {
    // Draws 1 and 6 reach both ends of the card list; the recorded ranges would show a changed
    // list size even if these three pictures stayed the same.
    test::ScriptedRandom random({1, 6, 4});
    EXPECT_EQ(ch_getFactionTaskImg(), "res/Cards/aobing.png");
    EXPECT_EQ(ch_getFactionTaskImg(), "res/Cards/sudaji.png");
    EXPECT_EQ(ch_getFactionTaskImg(), "res/Cards/nvwa.png");
    EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 6}, {1, 6}, {1, 6}}));
}

TEST(FactionBoss, DifficultiesAwardsAndAttackPrices) {
    // Difficulties start at 1 and the array at 0, hence the shift by one in the lookup.
    const int clanLevels[] = {1, 3, 4, 5};
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        EXPECT_EQ(ch_getBossLevelLimit(difficulty), clanLevels[difficulty - 1]);
    }
    EXPECT_EQ(ch_getBossLevelLimit(0), std::nullopt);
    EXPECT_EQ(ch_getBossLevelLimit(5), std::nullopt);

    const int tokens[] = {2, 4, 5, 6, 7};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(ch_getFactionBossAllAward(level),
                  (LootList{{Enum_LootType::Item, 5324, tokens[level - 1]}}));
    }
    EXPECT_EQ(ch_getFactionBossAllAward(0), std::nullopt);
    EXPECT_EQ(ch_getFactionBossAllAward(6), std::nullopt);

    EXPECT_EQ(ch_getBuyAtkFactionBossCost(0), 0); // the first attack beyond the ten is free
    // The samples fit 10 per attack already bought with a ceiling of 50: 5 gives 50, and 9 still
    // gives 50.
    EXPECT_EQ(ch_getBuyAtkFactionBossCost(1), 10);
    EXPECT_EQ(ch_getBuyAtkFactionBossCost(5), 50);
    EXPECT_EQ(ch_getBuyAtkFactionBossCost(9), 50);
}

TEST(FactionBoss, FightRewardGrowsWithDamageUpToTheBossLevelCap) {
    // The first number fits 10000 + damage / 100, so 175000 gives 11750. The second has a floor of
    // 5 and a ceiling set by the boss level: 400000 damage gives 10 at level 1 but only 5 at level
    // 0. It can be fractional, as 6.5 shows.
    EXPECT_EQ(ch_getFactionBossBattleReward(100000, 1), (FactionBossFightReward{11000, 5}));
    EXPECT_EQ(ch_getFactionBossBattleReward(400000, 1), (FactionBossFightReward{14000, 10}));
    EXPECT_EQ(ch_getFactionBossBattleReward(400000, 0), (FactionBossFightReward{14000, 5}));
    EXPECT_EQ(ch_getFactionBossBattleReward(175000, 3), (FactionBossFightReward{11750, 6.5}));
    EXPECT_EQ(ch_getFactionBossBattleReward(0, 1), (FactionBossFightReward{10000, 5}));
}

TEST(FactionRules, EveryAwardHasItsRowInTheShippedData) {
    // Award 1 is enough here, since the donation test requires award 2 to be equal to it.
    EXPECT_EQ(test::lootWithoutRows(ch_getDonateAward(1), "donation award"), std::vector<std::string>{});
    for (int level = 1; level <= 5; ++level) {
        // The dereference relies on levels 1 to 5 having an award, which the difficulty test
        // checks.
        EXPECT_EQ(test::lootWithoutRows(*ch_getFactionBossAllAward(level),
                                        "clan-boss award " + std::to_string(level)),
                  std::vector<std::string>{});
    }
}
