// What the clan boss hall shows of the record: the hit-point share (unknown without an entry or
// with maxima of 0, never a division by zero), the attacks left and the price of the next one,
// the reset clock and the difficulty names.

#include "client/pages/clan/boss/ClanBossView.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include <playerinfo.pb.h>

namespace {

FactionBossHpMsg bossWith(const std::vector<std::pair<double, double>>& npcs) {
    FactionBossHpMsg boss;
    boss.set_bossid(101);
    for (const auto& [hp, maxHp] : npcs) {
        FactionBossNpcMsg& npc = *boss.add_npcinfo();
        npc.set_hp(hp);
        npc.set_maxhp(maxHp);
    }
    return boss;
}

TEST(ClanBossView, TheShareOfTheHitPointsStanding) {
    struct Case {
        std::vector<std::pair<double, double>> npcs;
        std::optional<double> share;
        const char* text;
    };
    const Case cases[] = {
        {{{30, 100}, {45, 100}}, 37.5, "37?5;"},
        {{{0, 100}, {0, 100}}, 0.0, "0?0;"},
        {{{100, 100}}, 100.0, "100?0;"},
        {{{1, 3}}, 100.0 / 3, "33?3;"},
        {{}, std::nullopt, ""},               // no enemies at all
        {{{0, 0}, {0, 0}}, std::nullopt, ""}, // maxima of 0: unknown, not a division by 0
        {{{50, 0}}, std::nullopt, ""},
    };
    for (const Case& test : cases) {
        const FactionBossHpMsg boss = bossWith(test.npcs);
        const std::optional<double> share = clanBossShare(&boss);
        ASSERT_EQ(share.has_value(), test.share.has_value()) << test.text;
        if (share) {
            EXPECT_DOUBLE_EQ(*share, *test.share) << test.text;
        }
        EXPECT_EQ(clanBossShareText(share), test.text);
    }
    EXPECT_EQ(clanBossShare(nullptr), std::nullopt); // the record holds no entry for the boss
}

TEST(ClanBossView, AttacksLeftAndThePriceOfTheNext) {
    struct Case {
        int made;
        int left;
        std::optional<int> price;
    };
    const Case cases[] = {{0, 10, std::nullopt}, {9, 1, std::nullopt}, {10, 0, 0},  {11, 0, 10},
                          {14, 0, 40},           {15, 0, 50},          {40, 0, 50}, {-2, 12, std::nullopt}};
    for (const Case& test : cases) {
        EXPECT_EQ(clanBossAttacksLeft(test.made), test.left) << test.made;
        EXPECT_EQ(clanBossAttackPrice(test.made), test.price) << test.made;
    }
}

TEST(ClanBossView, TheResetClockAndTheDifficultyNames) {
    constexpr std::int64_t kNow = 1'800'000'000;
    struct Case {
        std::int64_t createdAgo;
        const char* clock;
    };
    const Case cases[] = {{0, "48:00:00"},
                          {100000, "20:13:20"},
                          {172799, "00:00:01"},
                          {172800, "00:00:00"},
                          {500000, "00:00:00"}};
    for (const Case& test : cases) {
        EXPECT_EQ(clanBossClockText(clanBossResetLeft(kNow - test.createdAgo, kNow)), test.clock);
    }
    const char* names[] = {"", "简单", "普通", "困难", "噩梦", "地狱", "究极", ""};
    for (int level = 0; level <= 7; ++level) {
        EXPECT_EQ(clanBossLevelName(level), names[level]) << level;
    }
}

} // namespace
