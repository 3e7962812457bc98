#pragma once

// The typed rows of the twenty game-data tables. Rows are immutable once loaded; a column
// that names a row of another table is a pointer to that row. Texts are the tables' GBK
// bytes (convert them before showing). Numbers that the tables leave empty read as 0.

#include "common/logic/fightingValue/FightingValue.h"
#include "common/logic/shapes/Shapes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// effectData: a visual effect (frame animation 1, particles 2, armature 3).
struct EffectRow {
    int id = 0;
    std::string imageName;
    std::string imagePath;
    int type = 0;
    int framNum = 0;
    double framInterval = 0; // ms per frame
    int loops = 0;
    double rotation = 0; // degrees, 0 leaves it
    double scale = 0;    // percent, 0 leaves it
    double offsetX = 0;
    double offsetY = 0;
};

// fightingValueData: an attribute record. `flags` and `ImmuneFlags` come folded from their bit
// lists (element i set gives bit i; ImmuneFlags also holds the flags bits).
struct FightingValueRow {
    int id = 0;
    FightingValue value;
};

// One effect of a skill: the effect columns efcN_*.
struct SkillEffect {
    int target = 0; // Enum_Target
    int type = 0;   // Enum_Type
    const FightingValueRow* fightingValue = nullptr;
    double successRate = 0;
    double argA = 0;
    double argB = 0;
    int fly = 0; // effect id of the projectile, 0 none
    int hit = 0; // effect id at the target, 0 none
    double flySpeed = 0;
    std::vector<double> harm; // first-hit wait ms, wait between hits ms, hits, shake flag
    std::string action_hit;
};

// skillData.
struct SkillRow {
    int id = 0;
    std::string name;
    std::string describe;
    int type = 0; // presentation style 1 to 5
    int pause = 0;
    int effect_began = 0;
    std::string action_began;
    std::string sound_info;
    int effect_info = 0;
    std::string image_info;
    std::string sound_atk;
    int effect_atk = 0;
    std::string action_atk;
    int effect_space = 0;
    std::string sound_hit;
    // Effect N at index N - 1; an empty slot (target 0) leaves a gap.
    std::array<std::optional<SkillEffect>, 3> effects;
};

// A pair of a unit's normal-skill list: the skill (none for id 0) and its weight in 1/10000.
struct NormalSkill {
    const SkillRow* skill = nullptr;
    double weight = 0;
};

// The columns that heroData and npcData share: the attribute record and the skills.
struct UnitColumns {
    int id = 0;
    std::string name;
    int job = 0;
    int quality = 0;
    std::string imageBody;
    std::string action_appear;
    const FightingValueRow* fightingValue = nullptr;
    std::vector<NormalSkill> normalSkills;
    const SkillRow* activeSkill = nullptr;
    const SkillRow* bornSkill = nullptr;
    const SkillRow* deadSkill = nullptr;
    std::vector<const SkillRow*> passiveSkills; // 0 entries dropped, order kept
};

// heroData: a partner form. The forms of one line share floor(id / 100) and run in rank order
// from the line's first form, floor(id / 100) * 100.
struct HeroRow : UnitColumns {
    int star = 0;
    std::string icon;
    std::string describe;
    std::string source;
    std::vector<int> talents; // skill ids, unlocked with the star
    std::vector<int> matchs;  // heroMatchData ids
    int promoteID = 0;        // the next rank, 0 none
    int promoteLvl = 0;
    LootList promoteMaterial;
    int upgrade = 0; // the next form of a lead hero, 0 none
    double costRock = 0;
    double costSoul = 0;
    double rebirthSoul = 0;
    double rebirthItemCount = 0;
    int fragmentCount = 0;
    bool isInCollection = false;
};

// starsConditionData: one star condition of a checkpoint.
struct StarsConditionRow {
    int id = 0;
    int type = 0;
    double value = 0;
    std::string describe;
};

// The columns a battle kind fights: the enemy waves (six npc ids by cell, 0 empty), the story
// waves of a first attempt, the dialogue lists (the first places the story heroes).
struct StageColumns {
    int id = 0;
    std::string name;
    std::vector<std::vector<int>> npcs;
    std::vector<std::vector<int>> storyNpc;
    std::vector<std::vector<int>> dialogue;
    std::string backGround;
};

// A {loot type, id} pair shown as a possible drop.
struct LootPreview {
    Enum_LootType type{};
    int id = 0;
};

// checkpointData: a campaign checkpoint (also the prologue, the trials, the expel battles and
// the world boss).
struct CheckpointRow : StageColumns {
    int mapID = 0;
    std::string describe;
    std::vector<int> unlockID; // 0 = none
    double stamina = 0;
    int limitCount = 0;
    std::string icon;
    std::string frame;
    std::string image;
    int recommendationLevel = 0;
    std::string one_describe;
    std::string two_describe;
    std::string three_describe;
    std::vector<LootPreview> loots_preview;
    // Star conditions; an id without a row leaves nullptr (logged at load).
    std::vector<const StarsConditionRow*> two_condition;
    std::vector<const StarsConditionRow*> three_condition;
};

// factionBossData: a clan boss of a difficulty (`Enum_factionBossType`).
struct FactionBossRow : StageColumns {
    int type = 0;
    std::string image;
    LootList awards;
};

// npcData: an enemy (`type` 1 normal, 2 elite, 3 boss).
struct NpcRow : UnitColumns {
    int lev = 0;
    int mould = 0;
    int type = 0;
    int bottom = 0;
};

// buffData.
struct BuffRow {
    int id = 0;
    std::string name;
    int type = 0;
    int priority = 0;
    double duration = 0; // ms
    int effectID = 0;
    int pos = 0; // 1 over the card, 2 left column, 3 right column
    const FightingValueRow* fightingValue = nullptr;
};

// itemData. `flags` folded from its bit list: VAR_MASK_CANSELL, VAR_MASK_CANUSE.
struct ItemRow {
    int id = 0;
    std::string name;
    std::string describe;
    std::string icon;
    int quality = 0;
    int category = 0; // Enum_ItemCategory
    int subCategory = 0;
    double value = 0; // what a fragment makes, the exp of a pill
    int flags = 0;
};

// One entry of a loot table: loot type, id, probability, count.
struct LootEntry {
    Enum_LootType type{};
    int value = 0;
    double pro = 0;
    int count = 0;
};

// lootData.
struct LootRow {
    int id = 0;
    std::vector<LootEntry> probability;
};

// heroMatchData: a combination (fate) of partners.
struct HeroMatchRow {
    int id = 0;
    std::string name;
    std::string describe;
    const FightingValueRow* fightingValue = nullptr;
    std::vector<const HeroRow*> matchHero;
    int matchCount = 0;
};

// equipmentData.
struct EquipmentRow {
    int id = 0;
    std::string name;
    std::string describe;
    std::string icon;
    std::string card;
    int slot = 0;
    int quality = 0;
    int suit = 0; // 0 none
    double price = 0;
    double goldCount = 0;
    int fragmentCount = 0;
    const FightingValueRow* fightingValue = nullptr;
};

// suitEquipData: the bonuses of 2, 3 and 4 pieces of a suit worn (fightingValueData ids).
struct SuitEquipRow {
    int id = 0;
    std::string name;
    std::vector<int> fightingValues;
};

// dialogueData: one line; `event` entries are (kind, hero type, position).
struct DialogueRow {
    int id = 0;
    int pos = 0; // 1 top, 2 bottom, 3 middle
    std::string name;
    std::string image;
    std::string content;
    std::vector<std::vector<int>> event;
};

// goodsData: a shop's goods.
struct GoodsRow {
    int id = 0;
    int shopType = 0;
    LootTriple goodsInfo;
    std::vector<double> price; // currency loot type, list price, optional special price
    double discount = 0;       // tenths of the list price, 0 none
    int vipLimit = 0;
    int unique = 0; // purchase limit, 0 or less none
    std::string goodsDescribe;
};

// taskData: `condition` is (kind, target, parameter).
struct TaskRow {
    int id = 0;
    int category = 0;
    int subCategory = 0;
    std::vector<int> condition;
    int prepositionID = 0;
    LootList awardItems;
    std::string name;
    std::string icon;
    std::string describe;
};

// treasureData.
struct TreasureRow {
    int id = 0;
    std::string name;
    std::string describe;
    std::string icon;
    std::string card;
    int quality = 0;
    int category = 0; // VAR_FABAO, VAR_ZUOQI, 3 other
    int maxLevel = 0;
    double proficiency = 0;
    int updateAttribute = 0; // fightingValueData id added per level
    int attribute1 = 0;      // fightingValueData ids unlocked by level, 0 none
    int attribute2 = 0;
    std::vector<int> fragment; // fragment item ids
    double successRate = 0;
    int heroID = 0;
    int slot = 0;
    const FightingValueRow* fightingValue = nullptr;
};

// keeperData: a robbing keeper; `cards` holds a hero type per cell 1 to 6, 0 empty.
struct KeeperRow {
    int id = 0;
    std::string name;
    std::vector<int> cards;
};

// floorData: a tower floor.
struct FloorRow : StageColumns {
    LootList awards;
    std::string image;
    std::vector<std::string> talking;
};
