#pragma once

// The loaded game data: the twenty tables and the three indexes built from them. They are
// set together by `loadConfigs` and never change until the next load, which replaces all of
// them (rows of an earlier load are gone then).

#include "common/logic/config/RowTable.h"
#include "common/logic/config/Rows.h"

#include <map>
#include <vector>

struct GameData {
    RowTable<EffectRow> effects;
    RowTable<FightingValueRow> fightingValues;
    RowTable<SkillRow> skills;
    RowTable<HeroRow> heroes;
    RowTable<StarsConditionRow> starsConditions;
    RowTable<CheckpointRow> checkpoints;
    RowTable<FactionBossRow> factionBosses;
    RowTable<NpcRow> npcs;
    RowTable<BuffRow> buffs;
    RowTable<ItemRow> items;
    RowTable<LootRow> loots;
    RowTable<HeroMatchRow> heroMatches;
    RowTable<EquipmentRow> equipments;
    RowTable<SuitEquipRow> equipSuits;
    RowTable<DialogueRow> dialogues;
    RowTable<GoodsRow> goods;
    RowTable<TaskRow> tasks;
    RowTable<TreasureRow> treasures;
    RowTable<KeeperRow> keepers;
    RowTable<FloorRow> floors;

    // The partners with `isInCollection` 1, in table order.
    std::vector<const HeroRow*> heroCollection;
    // Each map's checkpoints, by ascending id.
    std::map<int, std::vector<const CheckpointRow*>> checkpointsByMap;
    // Each clan-boss difficulty's rows, by ascending id.
    std::map<int, std::vector<const FactionBossRow*>> factionBossesByType;
};

extern const RowTable<EffectRow>& g_effectConfig;
extern const RowTable<FightingValueRow>& g_fightingValueConfig;
extern const RowTable<SkillRow>& g_skillConfig;
extern const RowTable<HeroRow>& g_heroConfig;
extern const RowTable<StarsConditionRow>& g_starsConditionDataConfig;
extern const RowTable<CheckpointRow>& g_checkpointConfig;
extern const RowTable<FactionBossRow>& g_factionBossConfig;
extern const RowTable<NpcRow>& g_npcDataConfig;
extern const RowTable<BuffRow>& g_buffDataConfig;
extern const RowTable<ItemRow>& g_itemDataConfig;
extern const RowTable<LootRow>& g_lootDataConfig;
extern const RowTable<HeroMatchRow>& g_heroMatchDataConfig;
extern const RowTable<EquipmentRow>& g_equipDataConfig;
extern const RowTable<SuitEquipRow>& g_equipSuitDataConfig;
extern const RowTable<DialogueRow>& g_dialogueConfig;
extern const RowTable<GoodsRow>& g_goodsConfig;
extern const RowTable<TaskRow>& g_taskDataConfig;
extern const RowTable<TreasureRow>& g_treasureDataConfig;
extern const RowTable<KeeperRow>& g_keeperDataConfig;
extern const RowTable<FloorRow>& g_floorDataConfig;

extern const std::vector<const HeroRow*>& g_heroCollectionData;
extern const std::map<int, std::vector<const CheckpointRow*>>& g_checkpoints;
extern const std::map<int, std::vector<const FactionBossRow*>>& g_factionBoss;

// Makes `data` the program's game data (what the globals above read).
void setGameData(GameData data);
