// The chapters' built-in tables and the account's chapter flags.

#include "client/pages/campaign/chapter/ChapterTables.h"

#include "CH/ch_mapReward/MapReward.h"
#include "UserFixture.h"
#include "client/pages/campaign/chapter/ChapterFlags.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Vec2;

double distance(Vec2 a, Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

TEST(ChapterTablesTest, PathDotsKeepTheEndsClearAndSplitTheMiddle) {
    EXPECT_TRUE(getPathDotPositions({0, 0}, {0, 169.9}).empty());
    const std::vector<Vec2> one = getPathDotPositions({0, 0}, {170, 0});
    ASSERT_EQ(one.size(), 1U);
    EXPECT_NEAR(one[0].x, 85, 1e-9);
    EXPECT_NEAR(one[0].y, 0, 1e-9);

    const Vec2 from{150, 160};
    const Vec2 to{200, 410};
    const std::vector<Vec2> two = getPathDotPositions(from, to);
    ASSERT_EQ(two.size(), 2U);
    // The length here is about 254.95, which leaves 134.95 between the margins. Two dots halve
    // that, so they stand a quarter and three quarters along it, about 93.7 and 161.2 from the
    // first button.
    EXPECT_NEAR(distance(from, two[0]), 60 + (distance(from, to) - 120) / 4, 1e-9);
    EXPECT_NEAR(distance(from, two[1]), 60 + 3 * (distance(from, to) - 120) / 4, 1e-9);
    // On the line from the first button towards the second.
    EXPECT_NEAR(distance(from, two[1]) + distance(two[1], to), distance(from, to), 1e-9);
    // Two equal points are a zero length, which must give an empty list and not a division by
    // zero.
    EXPECT_TRUE(getPathDotPositions(from, from).empty());
}

TEST(ChapterTablesTest, LayoutPatternsByChapter) {
    // The largest y among all slots of a chapter, which is enough to tell the layout patterns
    // apart.
    const auto highest = [](int mapId) {
        const LevelPositions positions = getLevelPositions(mapId);
        return std::max_element(positions.begin(), positions.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; })
            ->y;
    };
    EXPECT_EQ(highest(1), 1060);
    EXPECT_EQ(highest(2), 1460);
    EXPECT_EQ(highest(99), 700);
    for (int mapId = 3; mapId <= 20; ++mapId) {
        EXPECT_EQ(highest(mapId), 2080) << "chapter " << mapId;
    }
    // Elite chapters are numbered 100 above their normal ones and share their layout and title, so
    // 101 must match 1 and 120 must match 20.
    for (int mapId = 1; mapId <= 20; ++mapId) {
        EXPECT_EQ(getLevelPositions(100 + mapId), getLevelPositions(mapId))
            << "elite chapter " << 100 + mapId;
        EXPECT_EQ(getLevelName(100 + mapId), getLevelName(mapId));
    }
    struct Slot {
        int mapId;
        int slot;
        Vec2 position;
    };
    // Slots count from 1 as the buttons do, while the positions are indexed from 0: slot 15 of
    // chapter 5 is read at index 14.
    const Slot slots[] = {
        {3, 1, {150, 160}},    {4, 1, {320, 160}},    {5, 15, {320, 210}},   {7, 15, {320, 150}},
        {14, 5, {200, 750}},   {12, 5, {300, 710}},   {15, 13, {480, 1810}}, {17, 1, {400, 160}},
        {17, 10, {100, 1360}}, {18, 14, {550, 2080}}, {20, 14, {100, 2080}}, {16, 3, {450, 250}},
        {19, 8, {100, 1200}},  {99, 1, {330, 350}},   {1, 15, {200, 860}},
    };
    for (const Slot& slot : slots) {
        EXPECT_EQ(getLevelPositions(slot.mapId)[static_cast<std::size_t>(slot.slot - 1)], slot.position)
            << "chapter " << slot.mapId << " slot " << slot.slot;
    }
}

TEST(ChapterTablesTest, TitlesAndFirstEntryDialogues) {
    EXPECT_EQ(getLevelName(1), "res/UI/guanqia/name/img_chentangguan1.png");
    EXPECT_EQ(getLevelName(9), "res/UI/guanqia/name/img_wanshazhai.png");
    EXPECT_EQ(getLevelName(99), "res/UI/guanqia/name/img_qinglongguan1.png");
    // An unknown chapter gives an empty title, and below, chapters without dialogue give an empty
    // list; neither is an error.
    EXPECT_EQ(getLevelName(0), "");

    EXPECT_EQ(getMapDialogues(1), (std::vector<int>{131, 132, 133, 134, 135, 136, 137}));
    EXPECT_EQ(getMapDialogues(12).back(), 1616);
    EXPECT_EQ(getMapDialogues(20), (std::vector<int>{1752, 1753, 1754}));
    EXPECT_TRUE(getMapDialogues(101).empty());
    EXPECT_TRUE(getMapDialogues(99).empty());
}

// Gives each test a store whose "index" entry names tester_1 as the current account, with an empty
// table, so every flag starts unset.
class ChapterFlagsTest : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        g_localRepository = clsLocalRepository(bed.writable());
        g_localRepository.set("index", Value("tester_1"));
        g_localRepository.set("tester_1", Value::table());
    }
    void TearDown() override {
        g_localRepository = clsLocalRepository(bed.writable());
        UserTest::TearDown();
    }

    // Reads through a second store opened on the same directory, so a flag held only in memory
    // would not be seen. It looks at tester_1 whichever account is current, and a missing word
    // counts as 0.
    static double storedWord(const char* key) {
        clsLocalRepository reread(g_localRepository.path().parent_path());
        const Value word = reread.get("tester_1").get(key);
        return word.isNumber() ? word.asNumber() : 0;
    }
};

// Every line the chapters play is a row of the shipped dialogue table.
TEST_F(ChapterFlagsTest, FirstEntryLinesAreRowsOfTheDialogueTable) {
    for (int mapId = 1; mapId <= 20; ++mapId) {
        for (int id : getMapDialogues(mapId)) {
            EXPECT_TRUE(g_dialogueConfig.contains(id)) << "chapter " << mapId << " dialogue " << id;
        }
    }
}

TEST_F(ChapterFlagsTest, NormalAndEliteChaptersKeepTheirOwnBitsInTheStore) {
    // The first and last chapters of both ranges, hence the lowest and highest bits in use.
    for (int mapId : {1, 20, 101, 120}) {
        EXPECT_TRUE(checkMapFirstEnter(mapId));
        EXPECT_FALSE(checkMapHaveShowedTip(mapId));
    }
    // The stored bit means "already entered", the reverse of what checkMapFirstEnter returns.
    // Chapter n uses bit n - 1, so 20 gives 1 << 19; elite chapters subtract 100 first, so 101
    // gives bit 0 of a separate word.
    setMapFirstEnter(20);
    EXPECT_EQ(storedWord("normalMapFirstEnterFlags"), 1 << 19);
    setMapFirstEnter(101);
    EXPECT_EQ(storedWord("eliteMapFirstEnterFlags"), 1);
    EXPECT_FALSE(checkMapFirstEnter(20));
    EXPECT_FALSE(checkMapFirstEnter(101));
    EXPECT_TRUE(checkMapFirstEnter(1)) << "elite chapter 101's bit is not chapter 1's";

    setMapHaveShowedTip(120);
    setMapHaveShowedTip(1);
    EXPECT_EQ(storedWord("eliteMapTipFlags"), 1 << 19);
    EXPECT_EQ(storedWord("normalMapTipFlags"), 1);
    EXPECT_TRUE(checkMapHaveShowedTip(120));
    EXPECT_FALSE(checkMapHaveShowedTip(101));
    EXPECT_EQ(storedWord("normalMapFirstEnterFlags"), 1 << 19) << "the other words are kept";

    // Another account logged in on the same device starts afresh.
    g_localRepository.set("index", Value("tester_2"));
    g_localRepository.set("tester_2", Value::table());
    EXPECT_TRUE(checkMapFirstEnter(20));
    EXPECT_FALSE(checkMapHaveShowedTip(1));
}

TEST_F(ChapterFlagsTest, ChapterNinetyNineHasNoStoredBitButItsNoticeIsRememberedForTheRun) {
    EXPECT_FALSE(checkMapFirstEnter(99));
    // Holds only if nothing has marked chapter 99's notice earlier in the same run, since that
    // mark lives outside the account's table.
    EXPECT_FALSE(checkMapHaveShowedTip(99));
    setMapHaveShowedTip(99);
    setMapFirstEnter(99);
    EXPECT_TRUE(checkMapHaveShowedTip(99));
    // Chapter 99 never counts as a first entry, before or after the setter is called.
    EXPECT_FALSE(checkMapFirstEnter(99));
    const Value account = g_localRepository.accountTable();
    for (const char* key :
         {"normalMapTipFlags", "eliteMapTipFlags", "normalMapFirstEnterFlags", "eliteMapFirstEnterFlags"}) {
        EXPECT_TRUE(account.get(key).isNil()) << key;
    }
}

TEST_F(ChapterFlagsTest, StarChestReadyWhenATierIsReachedAndUnclaimed) {
    const std::vector<RewardTier> tiers = ch_mapReward(1);
    ASSERT_EQ(tiers.size(), 3U);
    // Hands the total out in checkpoint order, at most three stars each: 7 becomes 3, 3, 1 and
    // then zeros. Stars beyond what the chapter can hold are dropped.
    const auto setStars = [](int total) {
        CheckpointRecords records;
        for (const CheckpointRow* row : g_checkpoints.at(1)) {
            const int stars = std::min(3, total);
            total -= stars;
            records[row->id] = {1, stars, 0};
        }
        g_User.checkpointRecords = records;
    };
    // Replaces all chest records with a single one for chapter 1, so flags from earlier steps do
    // not add up.
    const auto setFlag = [](int flag) {
        g_User.mapRewardRecords = std::map<int, MapRewardRecord>{{1, {1, flag}}};
    };

    g_User.checkpointRecords.reset();
    g_User.mapRewardRecords.reset();
    // With no checkpoint records the star total is 0, so a chest is ready only if the first tier
    // asks for nothing.
    EXPECT_EQ(checkMapReward(1), tiers[0].threshold <= 0);

    setStars(tiers[0].threshold);
    EXPECT_TRUE(checkMapReward(1)) << "no record counts as nothing claimed";
    // Tier k is claimed by bit k, counted from 1, so 2 claims the first tier. The second is not
    // reached yet, which leaves nothing to collect.
    setFlag(2);
    EXPECT_FALSE(checkMapReward(1));
    // The flag is still 2: the second tier is now reached and its bit, 4, is unset.
    setStars(tiers[1].threshold);
    EXPECT_TRUE(checkMapReward(1));
    setStars(tiers[2].threshold);
    // 14 is 2 + 4 + 8, all three tiers claimed, so even the full star count leaves no chest ready.
    setFlag(14);
    EXPECT_FALSE(checkMapReward(1));
    setFlag(1);
    EXPECT_TRUE(checkMapReward(1)) << "bit 0 claims nothing";
}

} // namespace
