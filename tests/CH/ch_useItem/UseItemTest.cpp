/*
 * Checks what using an item does, by item config id. Each case calls ch_useItem on a fresh fake
 * player and looks at two things: the returned code with its reward records, and the calls made on
 * the player, in order. Code 0 means the item worked, while a refusal returns a tip code and must
 * leave no call behind. Where an amount or a hero is random, the script fixes the draw and the
 * requested range is compared too.
 */
#include "CH/ch_useItem/UseItem.h"

#include "CH/ch_common/RuleTestServices.h"
#include "FakeServerPlayer.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;
using Records = std::vector<RewardRecord>;

namespace {

// The item used is instance 77. That number turns up in no expected call, so ch_useItem does not
// itself take the used item out of the bag.
UseItemResult use(test::FakeServerPlayer& player, int configId) {
    return ch_useItem(player, {configId, {77, 1}});
}

} // namespace

TEST(UseItem, PotionsAddStaminaOrVigourAndReturnNoRecords) {
    const struct {
        int item;
        const char* call;
    } cases[] = {{5101, "addStamina 5 true"},
                 {5102, "addStamina 30 true"},
                 {5107, "addVigour 5 true"},
                 {5108, "addVigour 10 true"}};
    for (const auto& c : cases) {
        test::FakeServerPlayer player;
        // A potion changes the player but reports no reward, so the record list stays empty.
        EXPECT_EQ(use(player, c.item), (UseItemResult{0, {}})) << c.item;
        EXPECT_EQ(player.calls, Calls{c.call}) << c.item;
    }
}

TEST(UseItem, ChestTakesOneFromTheFirstKeyInstanceThenGrantsItsLootTable) {
    // Chest, key and loot table run in step: 5311 takes key 5301 and opens table 9001.
    const struct {
        int chest;
        int key;
        int lootTable;
    } cases[] = {{5311, 5301, 9001}, {5312, 5302, 9002}, {5313, 5303, 9003}};
    for (const auto& c : cases) {
        test::FakeServerPlayer player;
        // Two stacks of the key, as instance id and amount. Instance 11 loses one and instance 12
        // is left alone.
        player.bag.items[c.key] = {{11, 2}, {12, 3}};
        EXPECT_EQ(use(player, c.chest), (UseItemResult{0, {{Enum_LootType::Item, c.lootTable, 1}}}))
            << c.chest;
        // The key goes before the loot is granted. The 10 is the numeric value of
        // Enum_LootType::Loot, and no count follows because none is passed.
        EXPECT_EQ(player.calls, (Calls{"reduceItem 11 1", "addReward 10 " + std::to_string(c.lootTable)}))
            << c.chest;
    }
}

TEST(UseItem, ChestWithoutItsKeyIsRefusedAndChangesNothing) {
    test::FakeServerPlayer player;
    // Owning some key is not enough: 5302 opens 5312, not 5311.
    player.bag.items[5302] = {{11, 1}}; // the key of another chest
    EXPECT_EQ(use(player, 5311), (UseItemResult{kTipChestKeyMissing, {}}));
    EXPECT_TRUE(player.calls.empty());
}

TEST(UseItem, GoldBagsDrawTheirAmountInclusive) {
    const struct {
        int item;
        int lo;
        int hi;
    } cases[] = {{5314, 1000, 5000}, {5315, 5000, 20000}};
    for (const auto& c : cases) {
        // Draws both ends of the range, as the lowest and the highest amount can really come up.
        for (int drawn : {c.lo, c.hi}) {
            test::FakeServerPlayer player;
            test::ScriptedRandom random({drawn});
            EXPECT_EQ(use(player, c.item), (UseItemResult{0, {{Enum_LootType::Gold, 0, drawn}}}));
            // The range itself is compared, because a scripted draw alone would not reveal a wrong
            // bound.
            EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{c.lo, c.hi}}));
            EXPECT_EQ(player.calls, Calls{"addGold " + std::to_string(drawn)});
        }
    }
}

TEST(UseItem, CurrencyItemsAndLootTables) {
    // Gems and souls go through their own methods and are recorded with id 0. Loot tables go
    // through addReward, and the fake answers with an Item record that carries the table id.
    const struct {
        int item;
        Records records;
        Calls calls;
    } cases[] = {
        {5316, {{Enum_LootType::Gem, 0, 10}}, {"addGem 10"}},
        {5317, {{Enum_LootType::Gem, 0, 50}}, {"addGem 50"}},
        {5318, {{Enum_LootType::Soul, 0, 5}}, {"addSoul 5"}},
        {5319, {{Enum_LootType::Item, 9101, 1}}, {"addReward 10 9101"}},
        {5321, {{Enum_LootType::Item, 9103, 1}}, {"addReward 10 9103"}},
        {5323, {{Enum_LootType::Item, 9105, 1}}, {"addReward 10 9105"}},
        {5324, {{Enum_LootType::Item, 9201, 1}}, {"addReward 10 9201"}},
    };
    for (const auto& c : cases) {
        test::FakeServerPlayer player;
        EXPECT_EQ(use(player, c.item), (UseItemResult{0, c.records})) << c.item;
        EXPECT_EQ(player.calls, c.calls) << c.item;
    }
}

TEST(UseItem, PartnerTicketGrantsOneOfSixteenPartners) {
    // Positions count from 1, so 16 is the last partner and not one past the end.
    const struct {
        int position;
        int hero;
    } cases[] = {{1, 21000}, {13, 30100}, {16, 10100}};
    for (const auto& c : cases) {
        test::FakeServerPlayer player;
        test::ScriptedRandom random({c.position});
        EXPECT_EQ(use(player, 5500), (UseItemResult{0, {{Enum_LootType::Hero, c.hero, 1}}}));
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 16}}));
        // A partner is granted with an explicit count, hence the final 1, and 5 is the numeric
        // value of Enum_LootType::Hero.
        EXPECT_EQ(player.calls, Calls{"addReward 5 " + std::to_string(c.hero) + " 1"});
    }
}

TEST(UseItem, GiftPacksGrantGoldFirstThenTheirEntriesInOrder) {
    {
        test::FakeServerPlayer player;
        // Gold is paid through addGold yet still gets a record of its own, ahead of the entries
        // that go through addReward.
        EXPECT_EQ(use(player, 5400), (UseItemResult{0,
                                                    {{Enum_LootType::Gold, 0, 10000},
                                                     {Enum_LootType::Item, 5204, 1},
                                                     {Enum_LootType::Item, 5312, 1},
                                                     {Enum_LootType::Item, 5302, 1}}}));
        EXPECT_EQ(player.calls,
                  (Calls{"addGold 10000", "addReward 6 5204 1", "addReward 6 5312 1", "addReward 6 5302 1"}));
    }
    {
        test::FakeServerPlayer player;
        const UseItemResult result = use(player, 5410);
        // Ends the test on a wrong size, since index 4 is read below.
        ASSERT_EQ(result.rewards.size(), 5u);
        EXPECT_EQ(result.rewards.front(), (RewardRecord{Enum_LootType::Gold, 0, 250000}));
        EXPECT_EQ(result.rewards[4], (RewardRecord{Enum_LootType::Hero, 30300, 2}));
    }
    {
        test::FakeServerPlayer player;
        EXPECT_EQ(use(player, 5401).rewards.back(), (RewardRecord{Enum_LootType::Equipment, 2006, 1}));
    }
    // These packs share seven entries and differ just in the amounts. One number serves both chest
    // 5313 and its key 5303, so a pack brings a key for each chest: 5420 gives five of both.
    const struct {
        int pack;
        int pills;
        int chests;
        int extras;
    } growth[] = {{5411, 5, 1, 1}, {5414, 20, 1, 1}, {5415, 30, 3, 2}, {5417, 30, 3, 2}, {5420, 40, 5, 3}};
    for (const auto& g : growth) {
        test::FakeServerPlayer player;
        EXPECT_EQ(use(player, g.pack), (UseItemResult{0,
                                                      {{Enum_LootType::Gold, 0, 25000},
                                                       {Enum_LootType::Item, 5104, 5},
                                                       {Enum_LootType::Item, 5001, g.pills},
                                                       {Enum_LootType::Item, 5313, g.chests},
                                                       {Enum_LootType::Item, 5303, g.chests},
                                                       {Enum_LootType::Item, 5321, g.extras},
                                                       {Enum_LootType::Item, 5204, g.extras}}}))
            << g.pack;
    }
}

TEST(UseItem, AnItemWithoutAnEffectIsRefusedAndChangesNothing) {
    // Several ids lie right beside working ones: 5103 after 5102, 5310 before 5311, 5325 after
    // 5324, 5421 after 5420 and 5501 after 5500. 5301 is a chest key, which has no use by itself.
    for (int item : {0, 5001, 5103, 5301, 5310, 5325, 5421, 5501}) {
        test::FakeServerPlayer player;
        EXPECT_EQ(use(player, item), (UseItemResult{kTipItemWithoutUse, {}})) << item;
        EXPECT_TRUE(player.calls.empty()) << item;
    }
}
