/*
 * Checks how worn equipment and treasures add up to one FightingValue. The fixture loads small
 * tables in which the rows for equipment, suits and treasures refer by id to fighting value
 * records. The round numbers there let each expected sum show which records went into it.
 */
#include "common/logic/base/EquipAddition.h"

#include "common/logic/fixtures/GameDataFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using test::tableText;

namespace {

class EquipAddition : public ::testing::Test {
protected:
    // Three equipment pieces share suit 1, whose list 2|3|4 names records with hp 10, 20 and 30.
    // Treasure 1001 starts from record 5 (atk 50), grows by record 6 (atk 5) and unlocks records 7
    // and 8 (atk 100 and 1000).
    void SetUp() override {
        test::GameDataFiles files;
        files.set("fightingValueData.csv",
                  tableText("int,int,int,int,int,vector<int>,vector<int>",
                            "id,hp,atk,def,critical,flags,ImmuneFlags",
                            {"1,0,0,0,100,,", "2,10,,,,,", "3,20,,,,,", "4,30,,,,,", "5,0,50,0,,,",
                             "6,,5,,,,", "7,,100,,,,", "8,,1000,,,,"}));
        files.set("equipmentData.csv",
                  tableText("int,int,int,int,int", "id,slot,quality,suit,fightingValue",
                            {"1001,1,5,1,1", "2001,2,5,1,1", "3001,3,5,1,1", "4001,4,5,0,1"}));
        files.set("suitEquipData.csv", tableText("int,vector<int>", "id,fightingValues", {"1,2|3|4"}));
        files.set("treasureData.csv",
                  tableText("int,int,int,int,int,int,int",
                            "id,quality,proficiency,updateAttribute,attribute1,"
                            "attribute2,fightingValue",
                            {"1001,5,100,6,7,8,5", "1002,23,0,6,7,8,5", "1003,5,0,0,0,0,5"}));
        files.load();
    }
};

} // namespace

TEST_F(EquipAddition, PiecesAddTheirRecordAndGrowth) {
    std::optional<FightingValue> sum = getEquipAddition({{1001, 5}, {4001, 2}}, {});
    ASSERT_TRUE(sum);
    // Weapon atk 24 at level 5; necklace hp 29 (14.25 x 2 up) and atk 2 (0.5244 x 2 up).
    EXPECT_EQ(sum->get(FvField::atk), 26);
    EXPECT_EQ(sum->get(FvField::hp), 29);
    // Both pieces use record 1 with critical 100, so it is counted once for each piece.
    EXPECT_EQ(sum->get(FvField::critical), 200);
    // With nothing worn the result is empty, not a record of zeros.
    EXPECT_EQ(getEquipAddition({}, {}), std::nullopt);
}

TEST_F(EquipAddition, SuitsAddTheBonusOfThePiecesWorn) {
    // Uses the result unchecked, so the pieces passed in must add something.
    auto suitHp = [](std::vector<EquipEntry> pieces) {
        return getEquipAddition(pieces, {})->get(FvField::hp);
    };
    // Helmet and clothes grow hp too: 6 and 9 at level 1.
    EXPECT_EQ(suitHp({{1001, 1}}), 0);
    EXPECT_EQ(suitHp({{1001, 1}, {2001, 1}}), 6 + 10);
    // The third piece replaces the suit bonus of 10 with 20; the two are not summed.
    EXPECT_EQ(suitHp({{1001, 1}, {2001, 1}, {3001, 1}}), 6 + 9 + 20);
}

TEST_F(EquipAddition, TreasuresAddTheirLevelsAndUnlockedAttributes) {
    const TreasureRow& treasure = test::rowOf(g_treasureDataConfig, 1001);
    const struct {
        int level;
        bool thresholds;
        double atk;
    } cases[] = {{0, true, 50}, {7, true, 85}, {8, true, 190}, {15, true, 1225}, {15, false, 125}};
    // Level 7 gives 50 + 7 x 5 = 85. Level 8 adds the first attribute: 50 + 40 + 100 = 190. Level
    // 15 has both: 50 + 75 + 1100 = 1225, or 125 with thresholds off.
    for (const auto& c : cases) {
        EXPECT_EQ(getOneTreasureAddition(c.level, treasure, c.thresholds).get(FvField::atk), c.atk)
            << "level " << c.level;
    }
    // Above quality 22 both attributes hold from level 0.
    EXPECT_EQ(getOneTreasureAddition(0, test::rowOf(g_treasureDataConfig, 1002), true).get(FvField::atk),
              1150);
    // A treasure without a level record gains nothing per level.
    EXPECT_EQ(getOneTreasureAddition(5, test::rowOf(g_treasureDataConfig, 1003), false).get(FvField::atk),
              50);
    // A row without a base record has no attribute to grow: an empty record, not a fault.
    TreasureRow bare = treasure;
    // bare is a copy, so clearing its record leaves the loaded table as it was.
    bare.fightingValue = nullptr;
    EXPECT_FALSE(getOneTreasureAddition(7, bare, false).has(FvField::atk));
    std::optional<FightingValue> worn = getEquipAddition({}, {{1001, 8}});
    ASSERT_TRUE(worn);
    // 190 and not 90 shows that worn treasures are counted with their unlocked attributes.
    EXPECT_EQ(worn->get(FvField::atk), 190);
}

TEST_F(EquipAddition, UnknownPiecesAreLoggedAndAddNothing) {
    test::LogCapture log;
    // Unknown ids are skipped one by one, so both are logged, and with nothing left to add the
    // result is empty.
    EXPECT_EQ(getEquipAddition({{7777, 1}}, {{8888, 1}}), std::nullopt);
    EXPECT_TRUE(log.contains("equipment 7777 has no row"));
    EXPECT_TRUE(log.contains("treasure 8888 has no row"));
}
