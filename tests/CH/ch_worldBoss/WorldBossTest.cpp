/*
 * Checks the world boss rules: start time, cooldown prices, rewards for a fight and for a final
 * rank, and the system chat lines. Rewards are pinned around the points where a cap or a threshold
 * takes over. The chat functions return JSON text, which the tests parse and compare as documents,
 * so spacing and key order do not matter. The last test looks up the ranking prizes in the shipped
 * data.
 */
#include "CH/ch_common/ShippedRows.h"
#include "CH/ch_worldBoss/BossChatLines.h"
#include "CH/ch_worldBoss/BossRewards.h"
#include "CH/ch_worldBoss/BossSchedule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A braced list of pairs that begin with strings becomes a JSON object, while a list of such
// objects, as under "s" below, becomes an array.
const nlohmann::json kPrefix = {{"t", "text"}, {"c", "ffffff00"}, {"s", "【系统】:   "}, {"f_s", 24}};

nlohmann::json body(const char* text) {
    return {{"t", "text"}, {"c", "ffffffff"}, {"s", text}, {"f_s", 24}};
}

} // namespace

TEST(BossSchedule, StartsAtEightInTheEveningAndCooldownPricesCap) {
    // Seconds since midnight: 20 * 3600 = 72000.
    EXPECT_EQ(ch_getWorldBossBeganTime(), std::vector<int>{72000});
    EXPECT_EQ(ch_getBossBattleCleanCDCost(0), 10);
    EXPECT_EQ(ch_getBossBattleCleanCDCost(3), 40);
    // The price is 10 * (n + 1) until it reaches 50 at index 4, where it stays.
    EXPECT_EQ(ch_getBossBattleCleanCDCost(4), 50);
    EXPECT_EQ(ch_getBossBattleCleanCDCost(40), 50);
}

TEST(BossRewards, FightRewardIsUnrounded) {
    EXPECT_EQ(ch_getBossBattleReward(0), (BossFightReward{100, 10}));
    // Damage of 12345 gives about 223.45 and 11.2345, with the fractions kept.
    EXPECT_EQ(ch_getBossBattleReward(12345),
              (BossFightReward{100 + 100 * (12345.0 / 10000), 10 + 10 * (12345.0 / 100000)}));
    // 10 + 10 * 4 reaches the cap of 50 exactly. Damage of 1e7 would give 1010 without it.
    EXPECT_EQ(ch_getBossBattleReward(400000).second, 50);
    EXPECT_EQ(ch_getBossBattleReward(1e7).second, 50);
}

TEST(BossRewards, RankingRewardByRankAndDamage) {
    const LootList top = {{Enum_LootType::Gold, 0, 200000}, {Enum_LootType::Item, 130400, 2}};
    const LootList upToTen = {{Enum_LootType::Gold, 0, 50000}, {Enum_LootType::Item, 130100, 2}};
    // Damage plays no part in the top ten: rank 1 gets its full prize with 0, and ranks 4 and 10
    // get the same with 0 and with 5e6.
    EXPECT_EQ(ch_getBossBattleRankReward(1, 0), top);
    EXPECT_EQ(ch_getBossBattleRankReward(2, 0),
              (LootList{{Enum_LootType::Gold, 0, 150000}, {Enum_LootType::Item, 130400, 1}}));
    EXPECT_EQ(ch_getBossBattleRankReward(3, 0),
              (LootList{{Enum_LootType::Gold, 0, 100000}, {Enum_LootType::Item, 130400, 1}}));
    EXPECT_EQ(ch_getBossBattleRankReward(4, 0), upToTen);
    EXPECT_EQ(ch_getBossBattleRankReward(10, 5e6), upToTen);
    // From rank 11 on damage decides, and it must exceed 100000: the exact value still earns the
    // smaller prize.
    EXPECT_EQ(ch_getBossBattleRankReward(11, 100000), (LootList{{Enum_LootType::Gold, 0, 10000}}));
    EXPECT_EQ(ch_getBossBattleRankReward(11, 100001),
              (LootList{{Enum_LootType::Gold, 0, 20000}, {Enum_LootType::Item, 130100, 1}}));
    // Not a place in the ranking: nothing.
    EXPECT_TRUE(ch_getBossBattleRankReward(0, 5e6).empty());
    EXPECT_TRUE(ch_getBossBattleRankReward(-3, 5e6).empty());
    EXPECT_EQ(ch_getBossBattleKillerReward(), (LootList{{Enum_LootType::Gold, 0, 1000000}}));
}

TEST(BossChatLines, SystemLinesAreRichContentDocuments) {
    EXPECT_EQ(nlohmann::json::parse(ch_getBossBattleBeginTip()),
              (nlohmann::json{{"s", {kPrefix, body("东海上突然狂风大作，似有异兽出没。")}}}));
    // Without a killer's name the line tells that the boss left, and the id is not shown.
    EXPECT_EQ(nlohmann::json::parse(ch_getBossBattleEndingTip(std::nullopt, 0)),
              (nlohmann::json{
                  {"s", {kPrefix, body("东海上突然狂风大作，趁众仙友一不留神之际，东海异兽不见了。")}}}));

    // A quote, a backslash and a brace would break the JSON if the name were pasted in unescaped.
    const std::string name = "剑\"仙\\}";
    const nlohmann::json ended = nlohmann::json::parse(ch_getBossBattleEndingTip(name, 1234567890123));
    // The id is text in the document, and its value here needs more than 32 bits.
    const nlohmann::json killer = {{"t", "playerdata"}, {"id", "1234567890123"}, {"name", name}};
    EXPECT_EQ(ended, (nlohmann::json{{"s",
                                      {kPrefix, body("东海异兽与众仙友大战数百回合，终于被英明神武的"),
                                       killer, body("一刀毙命。")}}}));
}

TEST(BossChatLines, ANameThatIsNotUtf8StillMakesAValidLine) {
    // Neither byte can occur in UTF-8, and nlohmann::json by default throws when it dumps such a
    // string. The test pins a line that parses with the right id, not what becomes of the name.
    const std::string broken = "\xff\xfe";
    const nlohmann::json ended = nlohmann::json::parse(ch_getBossBattleEndingTip(broken, 7));
    EXPECT_EQ(ended["s"][2]["t"], "playerdata");
    EXPECT_EQ(ended["s"][2]["id"], "7");
}

TEST(BossRewards, EveryRankingPrizeHasItsRowInTheShippedData) {
    // One rank for each different prize. Damage of 1e6 lies above the threshold, so rank 11
    // includes its item.
    for (int rank : {1, 2, 3, 4, 11}) {
        EXPECT_EQ(
            test::lootWithoutRows(ch_getBossBattleRankReward(rank, 1e6), "boss rank " + std::to_string(rank)),
            std::vector<std::string>{});
    }
}
