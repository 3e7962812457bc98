/*
 * Checks how configuration tables become linked rows, and how a load fails. A GameDataFiles starts
 * as a loadable set, and a test replaces or removes the tables it is about. build() hands back a
 * GameData to inspect, while load() reports success and publishes to the global configs. Links
 * between rows are pointers into the tables of the same data, so many checks compare addresses. A
 * bad table or a dangling link stops the load, except a missing star condition, which is logged
 * and left null.
 */
#include "common/logic/config/LoadConfigs.h"

#include "common/logic/fixtures/GameDataFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using test::rowOf;
using test::tableText;

namespace {

// Types for an id followed by the two flag lists, flags and ImmuneFlags.
const char* const kRecords = "int,vector<int>,vector<int>";

// Expects the load to fail with one log line holding `fragment`.
void expectLoadError(const test::GameDataFiles& files, const std::string& fragment) {
    // The capture has to exist before load() so that it receives the line.
    test::LogCapture log;
    EXPECT_FALSE(files.load()) << "expected: " << fragment;
    // One line also shows that loading stops at its first error. The assertion guards the index
    // below it, and on failure it leaves just this helper, so a loop over cases goes on with the
    // next one.
    ASSERT_EQ(log.lines().size(), 1u) << fragment;
    EXPECT_NE(log.lines()[0].find(fragment), std::string::npos) << log.lines()[0];
}

} // namespace

// The entry at index i, counted from 0, sets bit i + 1, and bit 0 stays clear. 0|1|0|0|1 sets bits
// 2 and 5, so 4 + 32 = 36. The immunity list 0|0|1 adds bit 3, so 36 + 8 = 44. Item flags fold the
// same way: 1|1 gives 2 + 4 = 6.
TEST(LoadConfigs, FoldsFlagListsIntoStatusWords) {
    test::GameDataFiles files;
    files.set("fightingValueData.csv",
              tableText(kRecords, "id,flags,ImmuneFlags", {"1,0|1|0|0|1,0|0|1", "2,,1"}));
    files.set("itemData.csv", tableText("int,vector<int>", "id,flags", {"5001,1|1", "5002,1", "5003,"}));
    GameData data = files.build();
    const FightingValue& first = rowOf(data.fightingValues, 1).value;
    EXPECT_EQ(first.get(FvField::flags), 36);       // bits 2 and 5
    EXPECT_EQ(first.get(FvField::ImmuneFlags), 44); // the flags' bits and bit 3
    const FightingValue& second = rowOf(data.fightingValues, 2).value;
    // An empty list folds to 0, so record 2's immunity word holds just its own bit 1.
    EXPECT_EQ(second.get(FvField::flags), 0);
    EXPECT_EQ(second.get(FvField::ImmuneFlags), 2);
    EXPECT_EQ(rowOf(data.items, 5001).flags, 6); // sellable and usable
    EXPECT_EQ(rowOf(data.items, 5002).flags, 2);
    EXPECT_EQ(rowOf(data.items, 5003).flags, 0);
}

// An empty number cell leaves its field absent instead of 0. An empty flag list still counts as
// filled, since it folds to a word of 0. A field without a column, such as poisoning, is absent
// too.
TEST(LoadConfigs, RecordsKeepOnlyTheFieldsTheRowFills) {
    test::GameDataFiles files;
    files.set("fightingValueData.csv", tableText("int,int,int,vector<int>,vector<int>",
                                                 "id,hp,atkPc,flags,ImmuneFlags", {"1,100,,,"}));
    GameData data = files.build();
    const FightingValue& record = rowOf(data.fightingValues, 1).value;
    EXPECT_TRUE(record.has(FvField::hp));
    EXPECT_FALSE(record.has(FvField::atkPc));
    EXPECT_TRUE(record.has(FvField::flags));
    EXPECT_FALSE(record.has(FvField::poisoning));
}

// Row 1 fills the first and third effects and gives the second a target of 0, which makes that
// slot empty. The third effect stays at index 2 and does not move up, so code may rely on the slot
// number.
TEST(LoadConfigs, SkillEffectsKeepTheirPlacesAndLinkTheirRecords) {
    test::GameDataFiles files;
    files.set("fightingValueData.csv", tableText(kRecords, "id,flags,ImmuneFlags", {"1,,", "7,,"}));
    files.set(
        "skillData.csv",
        tableText("int,int,int,int,vector<int>,int,int,int,int,string",
                  "id,efc1_target,efc1_type,efc1_fightingValue,efc1_harm,efc2_target,efc2_fightingValue,"
                  "efc3_target,efc3_fightingValue,efc3_action_hit",
                  {"1,4,1,7,300|0|1|0,0,,7,0,shake", "2,4,1,0,,,0,0,,"}));
    // The hero and the NPC use record 1 and skill 1, both defined in this test's own tables, so
    // the replaced tables leave no dangling link behind.
    files.set("heroData.csv",
              tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                        "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                        {"10100,1,1|10000,0,0,0,"}));
    files.set("npcData.csv",
              tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                        "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                        {"1,1,1|10000,0,0,0,"}));
    GameData data = files.build();
    const SkillRow& skill = rowOf(data.skills, 1);
    ASSERT_TRUE(skill.effects[0] && skill.effects[2]);
    EXPECT_FALSE(skill.effects[1]);
    // Compares addresses: the effect points at the loaded row itself and does not hold a copy.
    EXPECT_EQ(skill.effects[0]->fightingValue, data.fightingValues.find(7));
    EXPECT_EQ(skill.effects[0]->harm, (std::vector<double>{300, 0, 1, 0}));
    // Record id 0 means that the effect has no record. It becomes null and is not reported as a
    // dangling link.
    EXPECT_EQ(skill.effects[2]->fightingValue, nullptr);
    EXPECT_EQ(skill.effects[2]->action_hit, "shake");
    // An empty target field is no empty slot.
    const SkillRow& open = rowOf(data.skills, 2);
    EXPECT_TRUE(open.effects[1]);
    EXPECT_EQ(open.effects[1]->target, 0);
}

// For a unit's skills 0 means none, but its treatment depends on the column. The single skills
// become null, normalSkills keeps the pair with a null skill, and passiveSkills drops the entry,
// so 0|3|0 leaves skill 3 alone.
TEST(LoadConfigs, UnitsLinkTheirRecordsAndSkills) {
    test::GameDataFiles files;
    files.set("skillData.csv",
              tableText("int,int,int,int,int", "id,efc1_target,efc1_fightingValue,efc2_target,efc3_target",
                        {"1,4,0,0,0", "2,7,0,0,0", "3,1,0,0,0"}));
    files.set(
        "heroData.csv",
        tableText(
            "int,int,vector<vector<int>>,int,int,int,vector<int>,bool",
            "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills,isInCollection",
            {"10100,1,<1|7000>%<0|3000>,2,0,3,0|3|0,1", "10101,1,1|10000,0,0,0,0,0",
             "10200,1,1|10000,0,0,0,,1"}));
    GameData data = files.build();
    const HeroRow& hero = rowOf(data.heroes, 10100);
    EXPECT_EQ(hero.fightingValue, data.fightingValues.find(1));
    ASSERT_EQ(hero.normalSkills.size(), 2u);
    EXPECT_EQ(hero.normalSkills[0].skill, data.skills.find(1));
    EXPECT_EQ(hero.normalSkills[0].weight, 7000);
    EXPECT_EQ(hero.normalSkills[1].skill, nullptr); // the weight of a pair without skill stays
    // The null entry has to stay because its weight is still a share: 7000 + 3000 makes 10000.
    // Code that draws a normal skill must expect null.
    EXPECT_EQ(hero.normalSkills[1].weight, 3000);
    EXPECT_EQ(hero.activeSkill, data.skills.find(2));
    EXPECT_EQ(hero.bornSkill, nullptr);
    EXPECT_EQ(hero.deadSkill, data.skills.find(3));
    EXPECT_EQ(hero.passiveSkills, (std::vector<const SkillRow*>{data.skills.find(3)}));
    const HeroRow& plain = rowOf(data.heroes, 10101);
    // A passive list of just 0 ends up empty, with no null inside.
    EXPECT_TRUE(plain.passiveSkills.empty());
    EXPECT_EQ(plain.activeSkill, nullptr);
    // Holds the heroes whose isInCollection is 1, as pointers to their rows; 10101 has 0 and is
    // left out.
    EXPECT_EQ(data.heroCollection, (std::vector<const HeroRow*>{&hero, data.heroes.find(10200)}));
}

// The rows are written out of order on purpose, 1003 before 1001 and boss 202 before 201, so the
// ascending lists cannot come from the order in the file.
TEST(LoadConfigs, IndexesListEachMapsCheckpointsAndEachDifficultysBossesByAscendingId) {
    test::GameDataFiles files;
    files.set("checkpointData.csv",
              tableText("int,int,string,vector<int>,vector<int>",
                        "id,mapID,name,two_condition,three_condition",
                        {"1003,1,c,1,1", "1001,1,a,1,1", "2001,2,d,1,1", "1002,1,b,1,1"}));
    files.set("factionBossData.csv", tableText("int,int", "id,type", {"202,2", "101,1", "201,2"}));
    GameData data = files.build();
    std::vector<int> ids;
    for (const CheckpointRow* checkpoint : data.checkpointsByMap.at(1)) {
        ids.push_back(checkpoint->id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(data.checkpointsByMap.at(1)[0], data.checkpoints.find(1001)); // the rows themselves
    EXPECT_EQ(data.checkpointsByMap.at(2).size(), 1u);
    ASSERT_EQ(data.factionBossesByType.at(2).size(), 2u);
    EXPECT_EQ(data.factionBossesByType.at(2)[0]->id, 201);
    EXPECT_EQ(data.factionBossesByType.at(2)[1]->id, 202);
}

// A condition id without a row leaves a null in its place: 1|9 becomes condition 1 and null, so
// positions still match the cell. The load goes on, and readers of these lists have to test each
// pointer.
TEST(LoadConfigs, MissingStarConditionsAreLoggedAndLeftEmpty) {
    test::GameDataFiles files;
    files.set("checkpointData.csv", tableText("int,int,vector<int>,vector<int>",
                                              "id,mapID,two_condition,three_condition", {"1001,1,1|9,2"}));
    // Started before build(), since the message is logged while the rows are being linked.
    test::LogCapture log;
    GameData data = files.build();
    const CheckpointRow& checkpoint = rowOf(data.checkpoints, 1001);
    EXPECT_EQ(checkpoint.two_condition,
              (std::vector<const StarsConditionRow*>{data.starsConditions.find(1), nullptr}));
    EXPECT_EQ(checkpoint.three_condition, (std::vector<const StarsConditionRow*>{nullptr}));
    EXPECT_TRUE(log.contains("checkpointData.csv: row 1001, column two_condition: no star condition 9"));
}

// The four numbers of an entry are type, value, pro and count in that order, so 2|0|3000|500 is
// gold with value 0, pro 3000 and count 500.
TEST(LoadConfigs, LootEntriesNameTheirElements) {
    test::GameDataFiles files;
    files.set("lootData.csv", tableText("int,vector<vector<int>>", "id,probability",
                                        {"9001,<6|5001|7000|2>%<2|0|3000|500>"}));
    GameData data = files.build();
    const LootRow& loot = rowOf(data.loots, 9001);
    ASSERT_EQ(loot.probability.size(), 2u);
    EXPECT_EQ(loot.probability[1].type, Enum_LootType::Gold);
    EXPECT_EQ(loot.probability[1].value, 0);
    EXPECT_EQ(loot.probability[1].pro, 3000);
    EXPECT_EQ(loot.probability[1].count, 500);
}

// An empty matchHero cell is valid and leaves the list empty, while the row keeps its matchCount
// of 30. The second row links to hero 10100.
TEST(LoadConfigs, ACombinationMayListNoPartners) {
    test::GameDataFiles files;
    files.set("heroMatchData.csv",
              tableText("int,int,vector<int>,int", "id,fightingValue,matchHero,matchCount",
                        {"1,1,,30", "2,1,10100,0"}));
    GameData data = files.build();
    EXPECT_TRUE(rowOf(data.heroMatches, 1).matchHero.empty());
    EXPECT_EQ(rowOf(data.heroMatches, 1).matchCount, 30);
    EXPECT_EQ(rowOf(data.heroMatches, 2).matchHero, (std::vector<const HeroRow*>{data.heroes.find(10100)}));
}

// The header names id twice, and the last id cell a row fills wins. "5,hello" ends before the
// third column and keeps 5; "1,hi,6" is stored under 6, so nothing is found under 1.
TEST(LoadConfigs, AShortRowKeepsTheIdOfTheEarlierIdColumn) {
    test::GameDataFiles files;
    files.set("dialogueData.csv", tableText("int,string,int", "id,content,id", {"5,hello", "1,hi,6"}));
    GameData data = files.build();
    EXPECT_EQ(rowOf(data.dialogues, 5).content, "hello");
    EXPECT_EQ(rowOf(data.dialogues, 6).content, "hi");
    EXPECT_EQ(data.dialogues.find(1), nullptr);
}

// Each case breaks one link in an otherwise loadable set. Good entries come first where the
// position matters: skill row 1 loads before row 5 asks for record 8, and passive skill 1 is found
// before 6 is not.
TEST(LoadConfigs, DanglingLinksStopTheLoadNamingFileRowAndColumn) {
    // Two cases mark where a missing id is no "none": an empty record cell in buffData is an
    // error, and the 0 in a matchHero list of 10100|0 is looked up as a hero and fails, although
    // passiveSkills would drop it.
    const struct {
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"skillData.csv",
         tableText("int,int,int,int,int", "id,efc1_target,efc1_fightingValue,efc2_target,efc3_target",
                   {"1,4,0,0,0", "5,4,8,0,0"}),
         "skillData.csv: row 5, column efc1_fightingValue: cannot find fightingValue in skill: 5"},
        {"heroData.csv",
         tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                   "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"10100,9,1|10000,0,0,0,"}),
         "heroData.csv: row 10100, column fightingValue: cannot find fightingValue in hero: 10100"},
        {"heroData.csv",
         tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                   "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"10100,1,4|10000,0,0,0,"}),
         "column normalSkills: cannot find normalskill in hero: 10100"},
        {"heroData.csv",
         tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                   "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"10100,1,1|10000,1,0,0,1|6"}),
         "column passiveSkills: cannot find passiveSkill in hero: 10100"},
        {"npcData.csv",
         tableText("int,int,vector<vector<int>>,int,int,int,vector<int>",
                   "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"3,1,1|10000,0,2,0,"}),
         "npcData.csv: row 3, column bornSkill: cannot find bornSkill in npc: 3"},
        {"buffData.csv", tableText("int,int", "id,fightingValue", {"4,"}),
         "buffData.csv: row 4, column fightingValue: cannot find fightingValue in buffData: 4"},
        {"heroMatchData.csv",
         tableText("int,int,vector<int>,int", "id,fightingValue,matchHero,matchCount", {"2,1,10100|0,0"}),
         "heroMatchData.csv: row 2, column matchHero: cannot find heroData in heroMatch: 2"},
        {"equipmentData.csv", tableText("int,int", "id,fightingValue", {"1001,3"}),
         "cannot find fightingValue in equipmentData: 1001"},
        {"treasureData.csv", tableText("int,int", "id,fightingValue", {"1001,3"}),
         "cannot find fightingValue in treasureData: 1001"},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, so that one broken table does not hide the next.
        test::GameDataFiles files;
        files.set(c.file, c.text);
        expectLoadError(files, c.message);
    }
}

// Covers faults in a table itself: a missing column, a column of the wrong type, a fraction in a
// whole number column, an unknown loot type, an empty id, text that is no table, and an id used
// twice. The row without an id is named by its line in the file, 4 for the first data row, since
// it has no id to report.
TEST(LoadConfigs, BadTablesStopTheLoadNamingTheFile) {
    const struct {
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"fightingValueData.csv", tableText("int,vector<int>", "id,flags", {"1,"}),
         "fightingValueData.csv: column ImmuneFlags: the column is missing"},
        {"heroData.csv",
         tableText("int,string,vector<vector<int>>,int,int,int,vector<int>",
                   "id,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"10100,1,1|10000,0,0,0,"}),
         "heroData.csv: column fightingValue: the column must hold a number"},
        {"heroData.csv",
         tableText("int,int,int,vector<vector<int>>,int,int,int,vector<int>",
                   "id,quality,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills",
                   {"10100,1.5,1,1|10000,0,0,0,"}),
         "heroData.csv: row 10100, column quality: 1.5 is not a whole number"},
        {"lootData.csv", tableText("int,vector<vector<int>>", "id,probability", {"9001,99|1|1|1"}),
         "lootData.csv: row 9001, column probability: loot type 99 is unknown"},
        {"dialogueData.csv", tableText("int,string", "id,content", {",orphan"}),
         "dialogueData.csv: column id: line 4"},
        {"goodsData.csv", "not a table\r\n",
         "res/Data/goodsData.csv: the file is missing or is not a configuration table"},
        {"keeperData.csv", tableText("int,vector<int>", "id,cards", {"1001,1", "1001,2"}),
         "res/Data/keeperData.csv"},
    };
    for (const auto& c : cases) {
        test::GameDataFiles files;
        files.set(c.file, c.text);
        expectLoadError(files, c.message);
    }
    // A file that is absent altogether is an error too, so it is removed here and not replaced.
    test::GameDataFiles files;
    files.remove("floorData.csv");
    expectLoadError(files, "res/Data/floorData.csv: the file is missing");
}

// A load replaces the global configs as a whole or not at all. The first load publishes hero
// 10100; the second would bring 10200 but fails, and afterwards 10100 is still there and 10200 is
// not.
TEST(LoadConfigs, AFailedLoadLeavesThePreviousDataInPlace) {
    test::GameDataFiles files;
    ASSERT_TRUE(files.load());
    ASSERT_NE(g_heroConfig.find(10100), nullptr);
    test::GameDataFiles broken;
    // Two faults at once, a hero table without its skill columns and a removed floor table. The
    // single expected log line shows that the load ended at the hero table.
    broken.set("heroData.csv", tableText("int,int", "id,fightingValue", {"10200,1"}));
    broken.remove("floorData.csv");
    test::LogCapture log;
    EXPECT_FALSE(broken.load());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "res/Data/heroData.csv: column normalSkills: the column is missing"}));
    EXPECT_NE(g_heroConfig.find(10100), nullptr);
    EXPECT_EQ(g_heroConfig.find(10200), nullptr);
    // The floor table of the first load also survives, although the failing set had none.
    EXPECT_EQ(g_floorDataConfig.size(), 1u);
}
