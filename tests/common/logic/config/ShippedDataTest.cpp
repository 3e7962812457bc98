// The shipped game data loads whole, every id in it names a row, and the ids the code names
// have their rows.

#include "CH/ch_activity/GatherSour.h"
#include "CH/ch_recruit/Recruit.h"
#include "CH/ch_recruit/RecruitPools.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/TextEncoding.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))); }

    // Collects every dangling id, so one run lists them all.
    template <class Row>
    void expectRow(const RowTable<Row>& table, int id, const std::string& where) {
        if (table.find(id) == nullptr) {
            problems_.push_back(where + " names " + std::to_string(id) + ", which has no row");
        }
    }

    void expectLoot(Enum_LootType type, int id, const std::string& where) {
        switch (type) {
        case Enum_LootType::Hero:
            expectRow(g_heroConfig, id, where);
            break;
        case Enum_LootType::Item:
            expectRow(g_itemDataConfig, id, where);
            break;
        case Enum_LootType::Equipment:
            expectRow(g_equipDataConfig, id, where);
            break;
        case Enum_LootType::Treasure:
            expectRow(g_treasureDataConfig, id, where);
            break;
        case Enum_LootType::Loot:
            expectRow(g_lootDataConfig, id, where);
            break;
        default:
            break;
        }
    }

    void expectWaves(const StageColumns& stage, const std::string& where) {
        for (const auto* list : {&stage.npcs, &stage.storyNpc}) {
            for (const std::vector<int>& wave : *list) {
                for (int npc : wave) {
                    if (npc != 0) {
                        expectRow(g_npcDataConfig, npc, where + " waves");
                    }
                }
            }
        }
        for (const std::vector<int>& lines : stage.dialogue) {
            for (int line : lines) {
                expectRow(g_dialogueConfig, line, where + " dialogue");
            }
        }
        if (!stage.storyNpc.empty() && !stage.storyNpc.front().empty() &&
            stage.storyNpc.size() != stage.npcs.size()) {
            problems_.push_back(where + ": story waves and waves differ in number");
        }
    }

    void TearDown() override {
        std::ostringstream all;
        for (const std::string& problem : problems_) {
            all << "\n  " << problem;
        }
        EXPECT_TRUE(problems_.empty()) << problems_.size() << " problems:" << all.str();
    }

    std::vector<std::string> problems_;
};

std::string at(const char* table, int id) {
    return std::string(table) + " " + std::to_string(id);
}

} // namespace

TEST_F(ShippedData, LoadsWholeAndEveryTableHasRows) {
    EXPECT_GT(g_effectConfig.size(), 0u);
    EXPECT_GT(g_fightingValueConfig.size(), 0u);
    EXPECT_GT(g_heroConfig.size(), 0u);
    EXPECT_GT(g_npcDataConfig.size(), 0u);
    EXPECT_GT(g_checkpointConfig.size(), 0u);
    EXPECT_GT(g_floorDataConfig.size(), 0u);
    EXPECT_GT(g_factionBossConfig.size(), 0u);
    EXPECT_GT(g_goodsConfig.size(), 0u);
    EXPECT_GT(g_taskDataConfig.size(), 0u);
    EXPECT_GT(g_heroCollectionData.size(), 0u);
}

TEST_F(ShippedData, EveryIdInTheTablesNamesARow) {
    for (const SkillRow& skill : g_skillConfig) {
        for (const std::optional<SkillEffect>& effect : skill.effects) {
            if (!effect) {
                continue;
            }
            if (effect->type == 5) { // Buff: argA is the buff
                expectRow(g_buffDataConfig, static_cast<int>(effect->argA), at("skill", skill.id));
            }
            for (int shown : {effect->fly, effect->hit}) {
                if (shown != 0) {
                    expectRow(g_effectConfig, shown, at("skill", skill.id));
                }
            }
        }
    }
    for (const BuffRow& buff : g_buffDataConfig) {
        expectRow(g_effectConfig, buff.effectID, at("buff", buff.id));
    }
    for (const HeroRow& hero : g_heroConfig) {
        for (int id : {hero.promoteID, hero.upgrade}) {
            if (id != 0) {
                expectRow(g_heroConfig, id, at("hero", hero.id));
            }
        }
        for (int talent : hero.talents) {
            expectRow(g_skillConfig, talent, at("hero talent", hero.id));
        }
        for (int match : hero.matchs) {
            expectRow(g_heroMatchDataConfig, match, at("hero", hero.id));
        }
        for (const LootTriple& material : hero.promoteMaterial) {
            expectLoot(material.type, material.id, at("hero material", hero.id));
        }
    }
    for (const CheckpointRow& checkpoint : g_checkpointConfig) {
        expectWaves(checkpoint, at("checkpoint", checkpoint.id));
        for (int unlock : checkpoint.unlockID) {
            if (unlock != 0) {
                expectRow(g_checkpointConfig, unlock, at("checkpoint unlock", checkpoint.id));
            }
        }
        for (const auto* conditions : {&checkpoint.two_condition, &checkpoint.three_condition}) {
            for (const StarsConditionRow* condition : *conditions) {
                if (condition == nullptr) {
                    problems_.push_back(at("checkpoint", checkpoint.id) + " names a missing star condition");
                }
            }
        }
        for (const LootPreview& preview : checkpoint.loots_preview) {
            expectLoot(preview.type, preview.id, at("checkpoint preview", checkpoint.id));
        }
    }
    for (const FloorRow& floor : g_floorDataConfig) {
        expectWaves(floor, at("floor", floor.id));
        for (const LootTriple& award : floor.awards) {
            expectLoot(award.type, award.id, at("floor award", floor.id));
        }
    }
    for (const FactionBossRow& boss : g_factionBossConfig) {
        expectWaves(boss, at("clan boss", boss.id));
        for (const LootTriple& award : boss.awards) {
            expectLoot(award.type, award.id, at("clan boss award", boss.id));
        }
    }
    for (const DialogueRow& line : g_dialogueConfig) {
        for (const std::vector<int>& event : line.event) {
            if (event.empty()) {
                continue;
            }
            if (event.size() != 3) {
                problems_.push_back(at("dialogue", line.id) + ": an event is (kind, hero type, position)");
            } else if (event[0] != 0) {
                expectRow(g_heroConfig, event[1], at("dialogue event", line.id));
            }
        }
    }
    for (const ItemRow& item : g_itemDataConfig) {
        int made = static_cast<int>(item.value);
        if (item.category == static_cast<int>(Enum_ItemCategory::Hero_Fragment)) {
            expectRow(g_heroConfig, made, at("item", item.id));
        } else if (item.category == static_cast<int>(Enum_ItemCategory::Equip_Fragment)) {
            expectRow(g_equipDataConfig, made, at("item", item.id));
        } else if (item.category == static_cast<int>(Enum_ItemCategory::Treasure_Fragment)) {
            expectRow(g_treasureDataConfig, made, at("item", item.id));
        }
    }
    for (const LootRow& loot : g_lootDataConfig) {
        for (const LootEntry& entry : loot.probability) {
            expectLoot(entry.type, entry.value, at("loot", loot.id));
        }
    }
    for (const EquipmentRow& equipment : g_equipDataConfig) {
        if (equipment.suit != 0) {
            expectRow(g_equipSuitDataConfig, equipment.suit, at("equipment", equipment.id));
        }
    }
    for (const SuitEquipRow& suit : g_equipSuitDataConfig) {
        for (int bonus : suit.fightingValues) {
            expectRow(g_fightingValueConfig, bonus, at("suit", suit.id));
        }
    }
    for (const TreasureRow& treasure : g_treasureDataConfig) {
        for (int record : {treasure.updateAttribute, treasure.attribute1, treasure.attribute2}) {
            if (record != 0) {
                expectRow(g_fightingValueConfig, record, at("treasure", treasure.id));
            }
        }
        for (int fragment : treasure.fragment) {
            expectRow(g_itemDataConfig, fragment, at("treasure fragment", treasure.id));
        }
    }
    for (const GoodsRow& goods : g_goodsConfig) {
        expectLoot(goods.goodsInfo.type, goods.goodsInfo.id, at("goods", goods.id));
    }
    for (const TaskRow& task : g_taskDataConfig) {
        if (task.prepositionID != 0) {
            expectRow(g_taskDataConfig, task.prepositionID, at("task", task.id));
        }
        for (const LootTriple& award : task.awardItems) {
            expectLoot(award.type, award.id, at("task award", task.id));
        }
        // Normal tasks of kinds 3 and 4 name a checkpoint and a partner.
        if (task.category == VAR_Task_Category_Noraml && task.condition.size() == 3) {
            if (task.condition[0] == 3) {
                expectRow(g_checkpointConfig, task.condition[2], at("task condition", task.id));
            } else if (task.condition[0] == 4) {
                expectRow(g_heroConfig, task.condition[2], at("task condition", task.id));
            }
        }
    }
    for (const KeeperRow& keeper : g_keeperDataConfig) {
        for (int card : keeper.cards) {
            if (card != 0) {
                expectRow(g_heroConfig, card, at("keeper", keeper.id));
            }
        }
    }
}

TEST_F(ShippedData, TheIdsTheCodeNamesHaveRows) {
    for (int lead : VAR_LEAD_HERO) {
        expectRow(g_heroConfig, lead, "VAR_LEAD_HERO");
    }
    auto partners = [this](const auto& list, const char* where) {
        for (int hero : list) {
            expectRow(g_heroConfig, hero, where);
        }
    };
    partners(kTopPool, "the top recruit pool");
    partners(kHighPool, "the high recruit pool");
    partners(kAdvancedPool, "the advanced recruit pool");
    partners(kCommonPool, "the common recruit pool");
    partners(kBasicPool, "the basic recruit pool");
    partners(ch_getRecruitRandomHeros(), "the recruit page");
    for (const auto& [hero, souls] : ch_getGatherSourHeros()) {
        expectRow(g_heroConfig, hero, "soul gathering");
        for (int soul : souls) {
            expectRow(g_itemDataConfig, soul, "soul gathering");
        }
    }
    for (int keeper : {1001, 1002, 1003, 1004, 1005, 2000, 2001, 2002, 2003, 2004, 2005, 3000, 3001, 3002,
                       3003, 3004, 3005}) {
        expectRow(g_keeperDataConfig, keeper, "the keeper pools");
    }
    for (int checkpoint :
         {100, 1000, 1001, 1002, 2000, 2001, 2002, 2010, 2011, 2012, 10101, 10103, 10107, 10209}) {
        expectRow(g_checkpointConfig, checkpoint, "the special battles and the tutorial");
    }
    for (int map = 1; map <= VAR_MAP_NUM; ++map) {
        for (int mapId : {map, 100 + map}) {
            if (!g_checkpoints.contains(mapId)) {
                problems_.push_back("map " + std::to_string(mapId) + " has no checkpoint");
            }
        }
    }
    if (!g_checkpoints.contains(99)) {
        problems_.push_back("map 99 has no checkpoint");
    }
    for (int floor : {10, 20, 30, 35, 40, 45, 50, 55, 60, 65}) {
        expectRow(g_floorDataConfig, floor, "the tower's target awards");
    }
    for (int item : {5001, 5002, 5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, 5201, 5202, 5203, 5204, 5301,
                     5302, 5303, 5311, 5312, 5313, 5318, 5319, 5320, 5321, 5324, 5400, 5410, 5420, 5500}) {
        expectRow(g_itemDataConfig, item, "the rules");
    }
    for (int effect : {100, 101, 20005, 20007, 20008, 20012, 20013, 20014, 50000, 50003, 70005, 70006, 90000,
                       90006, 90014}) {
        expectRow(g_effectConfig, effect, "the pages");
    }
    for (int skill : {10, 20}) {
        expectRow(g_skillConfig, skill, "the battle rules");
    }
    expectRow(g_taskDataConfig, 2601, "the task page");
    expectRow(g_goodsConfig, VAR_STAMINA_ID, "the mall");
    expectRow(g_goodsConfig, VAR_VIGOUR_ID, "the mall");
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        if (!g_factionBoss.contains(difficulty) || g_factionBoss.at(difficulty).size() != 4) {
            problems_.push_back("clan-boss difficulty " + std::to_string(difficulty) + " needs four bosses");
        }
    }
}

TEST_F(ShippedData, TheBattleDataCoversEveryTargetRuleEffectTypeAndStatus) {
    std::set<int> targets;
    std::set<int> types;
    for (const SkillRow& skill : g_skillConfig) {
        for (const std::optional<SkillEffect>& effect : skill.effects) {
            if (effect) {
                targets.insert(effect->target);
                types.insert(effect->type);
            }
        }
    }
    for (int rule = 1; rule <= 13; ++rule) {
        EXPECT_TRUE(targets.contains(rule)) << "no skill uses target rule " << rule;
    }
    for (int type = 1; type <= 12; ++type) {
        EXPECT_TRUE(types.contains(type)) << "no skill effect has type " << type;
    }
    std::uint64_t statuses = 0;
    bool poison = false;
    bool shield = false;
    for (const BuffRow& buff : g_buffDataConfig) {
        statuses |= flagBits(buff.fightingValue->value.get(FvField::flags));
        poison = poison || buff.fightingValue->value.get(FvField::poisoning) > 0;
        shield = shield || buff.fightingValue->value.get(FvField::damageReduction) > 0;
    }
    for (int bit = 1; bit <= 5; ++bit) {
        EXPECT_TRUE((statuses >> bit) & 1) << "no buff sets status bit " << bit;
    }
    EXPECT_TRUE(poison);
    EXPECT_TRUE(shield);
}

TEST_F(ShippedData, TextsAreGbk) {
    const HeroRow& lead = *g_heroConfig.find(VAR_LEAD_HERO[0]);
    EXPECT_EQ(host::iconv(lead.name, "GBK", "UTF-8"), std::optional<std::string>("主角"));
    EXPECT_NE(lead.name, "主角");
}
