/*
 * Checks when a checkpoint opens, how a map's stars add up, which kind a map is, and how the world
 * boss's fighting value is derived from its tables. The unlocking rule gets rows and records
 * directly, and the map kinds need just a number. The star sums and the boss read the globally
 * loaded configuration, so those tests load their tables before calling the function. Records
 * belong to the player and are passed in separately from the tables.
 */
#include "common/logic/checkpoint/CheckpointRules.h"

#include "common/logic/checkpoint/WorldBoss.h"
#include "common/logic/fixtures/GameDataFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using test::tableText;

namespace {

// Types and names are parallel lists joined by position, so a column has to be added to both at
// the same place. In the cells below, | separates the numbers of a list and <..>%<..> separates
// inner lists.
const char* const kCheckpoints = "int,int,vector<int>,vector<vector<int>>,vector<int>,vector<int>";
const char* const kCheckpointNames = "id,mapID,unlockID,npcs,two_condition,three_condition";
const char* const kNpcs = "int,int,int,int,int,vector<vector<int>>,int,int,int,vector<int>";
const char* const kNpcNames =
    "id,job,lev,type,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills";

// Loads two fighting value records, the given NPCs and a checkpoint 1000 whose npcs cell is
// bossWave. An NPC's fourth cell is its type and its fifth its record: "8,9,10,3,1,..." is a level
// 10 NPC of type 3 on record 1, the one with percentage bonuses.
void loadBossData(std::initializer_list<std::string_view> npcs, std::string_view bossWave) {
    test::GameDataFiles files;
    files.set("fightingValueData.csv", tableText("int,int,int,int,int,int,int,vector<int>,vector<int>",
                                                 "id,hp,hpPc,atk,atkPc,def,defPc,flags,ImmuneFlags",
                                                 {"1,1000,5000,300,-2000,100,1000,,", "2,10,0,10,0,10,0,,"}));
    files.set("npcData.csv", tableText(kNpcs, kNpcNames, npcs));
    files.set("checkpointData.csv", tableText(kCheckpoints, kCheckpointNames,
                                              {std::string("1000,0,0,") + std::string(bossWave) + ",1,1"}));
    files.load();
}

} // namespace

// A 0 in unlockID asks for nothing, and neither does an empty list. The third row therefore needs
// records of both 1001 and 1002.
TEST(CheckpointRules, ACheckpointOpensOnceEveryUnlockingCheckpointHasARecord) {
    CheckpointRow first;
    first.unlockID = {0};
    CheckpointRow third;
    third.unlockID = {1001, 0, 1002};
    CheckpointRecords records;
    EXPECT_TRUE(checkLevelOpenned(first, records));
    EXPECT_TRUE(checkLevelOpenned(CheckpointRow{}, records));
    EXPECT_FALSE(checkLevelOpenned(third, records));
    // Indexing creates the record, and its zero stars are enough: presence counts, not the score.
    // The row stays closed just because 1002 still has no record.
    records[1001].stars = 0;
    EXPECT_FALSE(checkLevelOpenned(third, records));
    records[1002].stars = 3;
    EXPECT_TRUE(checkLevelOpenned(third, records));
}

// Map 1 sums 3 for 1001, nothing for 1002, which has no record, and 2 for 1003, giving 5. The
// stars of 2001 count for map 2, and a map without checkpoints gives 0.
TEST(CheckpointRules, MapStarsSumTheRecordsOfTheMapsCheckpoints) {
    test::GameDataFiles files;
    files.set("checkpointData.csv",
              tableText(kCheckpoints, kCheckpointNames,
                        {"1001,1,0,,1,1", "1002,1,1001,,1,1", "1003,1,1002,,1,1", "2001,2,0,,1,1"}));
    files.load();
    CheckpointRecords records;
    records[1001].stars = 3;
    records[1003].stars = 2;
    records[2001].stars = 3;
    EXPECT_EQ(getMapStarsNumber(1, records), 5);
    EXPECT_EQ(getMapStarsNumber(2, records), 3);
    EXPECT_EQ(getMapStarsNumber(3, records), 0);
}

// The second answer depends on the map after the given one. 100 has no kind but 101 does, so it is
// true, and 0 leads to 1 in the same way. 20 and 120 end their ranges, so it is false there.
TEST(CheckpointRules, MapKindsAndNextMaps) {
    const struct {
        int map;
        std::optional<Enum_MapType> type;
        bool next;
    } cases[] = {
        {1, Enum_MapType::Normal, true},  {19, Enum_MapType::Normal, true}, {20, Enum_MapType::Normal, false},
        {21, std::nullopt, false},        {99, std::nullopt, false},        {100, std::nullopt, true},
        {101, Enum_MapType::Elite, true}, {119, Enum_MapType::Elite, true}, {120, Enum_MapType::Elite, false},
        {0, std::nullopt, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getMapType(c.map), c.type) << "map " << c.map;
        EXPECT_EQ(checkNextMapExsit(c.map), c.next) << "map " << c.map;
    }
}

TEST(WorldBoss, TheBossFoldsItsBonusesAndSetsMaxHp) {
    // Job 9 grows nothing, so the record's own numbers show the folding.
    loadBossData({"7,1,10,1,2,1|10000,0,0,0,", "8,9,10,3,1,1|10000,0,0,0,"}, "<0|7|8|0|0|0>%<8|0|0|0|0|0>");
    std::optional<FightingValue> boss = getWorldBossState();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->get(FvField::hp), 1500);
    EXPECT_EQ(boss->get(FvField::maxHp), 1500);
    EXPECT_EQ(boss->get(FvField::atk), 300); // a negative bonus adds nothing
    // Bonuses are in ten-thousandths: def 100 with 1000 becomes 110, just as hp 1000 with 5000
    // becomes 1500.
    EXPECT_EQ(boss->get(FvField::def), 110);
    EXPECT_EQ(boss->get(FvField::atkPc), 0);
    EXPECT_EQ(boss->get(FvField::defPc), 0);
    // The hp bonus stays in the result although it is already part of hp, while the atk and def
    // bonuses are set to 0. Applying hpPc to this value again would count it twice.
    EXPECT_EQ(boss->get(FvField::hpPc), 5000);
}

// Without an argument the boss has the level of its NPC row, here 10; an argument replaces it. The
// half in 2503 * 1.5 = 3754.5 is dropped.
TEST(WorldBoss, TheLevelGrowsTheBoss) {
    loadBossData({"8,1,10,3,1,1|10000,0,0,0,"}, "0|8|0|0|0|0");
    std::optional<FightingValue> atOwnLevel = getWorldBossState();
    std::optional<FightingValue> atTwenty = getWorldBossState(20);
    ASSERT_TRUE(atOwnLevel && atTwenty);
    // hp (1000 + 1503 of growth at level 10) with its 50 % bonus.
    EXPECT_EQ(atOwnLevel->get(FvField::maxHp), 3754);
    // Fits twice the growth of level 10: (1000 + 3006) * 1.5 = 6009.
    EXPECT_EQ(atTwenty->get(FvField::maxHp), 6009);
}

// NPC 8 is the one of type 3 but stands in the second wave, and the first holds just NPC 7 of type
// 1. Later waves are not searched: the result is empty and a log line says that the boss data was
// not found.
TEST(WorldBoss, NoBossInTheFirstWaveGivesNothing) {
    loadBossData({"7,1,10,1,2,1|10000,0,0,0,", "8,9,10,3,1,1|10000,0,0,0,"}, "<0|7|0|0|0|0>%<8|0|0|0|0|0>");
    test::LogCapture log;
    EXPECT_EQ(getWorldBossState(), std::nullopt);
    EXPECT_TRUE(log.contains("找不到世界BOSS数据"));
}

// Reads the real resource files, so it checks relations that survive a change of balance instead
// of exact numbers.
TEST(WorldBoss, TheShippedBossStands) {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT)));
    std::optional<FightingValue> boss = getWorldBossState();
    ASSERT_TRUE(boss);
    EXPECT_GT(boss->get(FvField::hp), 0);
    EXPECT_EQ(boss->get(FvField::maxHp), boss->get(FvField::hp));
}
