/*
 * Keeps the program's single GameData object private and shows its tables and indexes through
 * constant references. setGameData assigns new content to that same object, so every reference
 * shows the new data without being bound again.
 */
#include "common/logic/config/GameData.h"

#include <utility>

namespace {

GameData g_gameData;

} // namespace

// Each reference is tied to a member of g_gameData for the whole run. Holding the data in a newly
// created object for each load would leave them all on the old one.
const RowTable<EffectRow>& g_effectConfig = g_gameData.effects;
const RowTable<FightingValueRow>& g_fightingValueConfig = g_gameData.fightingValues;
const RowTable<SkillRow>& g_skillConfig = g_gameData.skills;
const RowTable<HeroRow>& g_heroConfig = g_gameData.heroes;
const RowTable<StarsConditionRow>& g_starsConditionDataConfig = g_gameData.starsConditions;
const RowTable<CheckpointRow>& g_checkpointConfig = g_gameData.checkpoints;
const RowTable<FactionBossRow>& g_factionBossConfig = g_gameData.factionBosses;
const RowTable<NpcRow>& g_npcDataConfig = g_gameData.npcs;
const RowTable<BuffRow>& g_buffDataConfig = g_gameData.buffs;
const RowTable<ItemRow>& g_itemDataConfig = g_gameData.items;
const RowTable<LootRow>& g_lootDataConfig = g_gameData.loots;
const RowTable<HeroMatchRow>& g_heroMatchDataConfig = g_gameData.heroMatches;
const RowTable<EquipmentRow>& g_equipDataConfig = g_gameData.equipments;
const RowTable<SuitEquipRow>& g_equipSuitDataConfig = g_gameData.equipSuits;
const RowTable<DialogueRow>& g_dialogueConfig = g_gameData.dialogues;
const RowTable<GoodsRow>& g_goodsConfig = g_gameData.goods;
const RowTable<TaskRow>& g_taskDataConfig = g_gameData.tasks;
const RowTable<TreasureRow>& g_treasureDataConfig = g_gameData.treasures;
const RowTable<KeeperRow>& g_keeperDataConfig = g_gameData.keepers;
const RowTable<FloorRow>& g_floorDataConfig = g_gameData.floors;

// The indexes point to rows of the tables above, so tables and indexes must come from the same
// load.
const std::vector<const HeroRow*>& g_heroCollectionData = g_gameData.heroCollection;
const std::map<int, std::vector<const CheckpointRow*>>& g_checkpoints = g_gameData.checkpointsByMap;
const std::map<int, std::vector<const FactionBossRow*>>& g_factionBoss = g_gameData.factionBossesByType;

void setGameData(GameData data) {
    // Moved as a whole, since the indexes in data point into its own tables; a copy could leave
    // them pointing at the source's rows.
    g_gameData = std::move(data);
}
