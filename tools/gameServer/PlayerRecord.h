#pragma once

// What the loopback server makes of its player: the record push and the battle's side.

#include "common/logic/battle/BattleInputs.h"
#include "common/logic/shapes/Shapes.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <battle.pb.h>
#include <playerinfo.pb.h>

namespace loopback {

// A new role: the name and role (1 male, else female), full stamina, the lead hero of that role
// at level 1 in position 2 and two starting partners in positions 1 and 3; the opening story is
// due.
PlayerSave newRole(const std::string& name, int role);

// "asynInfo" with the player's scalars, lead wash records and formation levels, the campaign's
// records with the star total, heroes and items.
asynInfo recordPush(const PlayerSave& save);

// The save's checkpoint records as the shared rules read them.
CheckpointRecords checkpointRecordsOf(const PlayerSave& save);

// The line-up is the heroes with a position (1 to 6); the player's level is the lead hero's
// (the first lead hero of the line-up), else the highest of the line-up; the checkpoint records
// decide which attempts are the story's.
BattlePlayer battlePlayerOf(const PlayerSave& save);

// The line-up's first lead hero, or nullptr.
HeroMsg* lineupLead(PlayerSave& save);
const HeroMsg* lineupLead(const PlayerSave& save);

// The save's hero of that id, or nullptr.
HeroMsg* findHero(PlayerSave& save, std::int64_t id);

// One above the records' highest id, 1 when there are none.
template <class Record>
std::int64_t nextId(const std::vector<Record>& records) {
    std::int64_t highest = 0;
    for (const Record& record : records) {
        highest = std::max(highest, record.id());
    }
    return highest + 1;
}

// A hero of that type joins the save on the bench at level 1 under the next free id and the
// push; a partner (no lead hero) of a kind not yet in the album collection (`herocollection`)
// joins it too, the new kind in the push's player info.
HeroMsg& addHero(PlayerSave& save, int type, asynInfo& push);

// Adds the count to the save's stack of the item type (a new stack under the next free id when
// there is none) and lists the stack in the push.
void giveItem(PlayerSave& save, int type, int count, asynInfo& push);

// Takes the count from that stack of the list; the changed stack joins the bag of the push, and
// an emptied stack leaves the list (and the bag).
void takeFromStack(std::vector<ItemMsg>& stacks, std::vector<ItemMsg>::iterator stack, int count,
                   ItemBagMsg& bag);

// Credits loot as the save can hold it: currencies (soul jade, silver, ingots, prestige, rock)
// to the player, items onto their stack, partners to the bench at level 1, treasures unworn at
// level 1; what the save cannot hold is logged and dropped. The changed records join the
// push; the player needs a role.
void creditLoot(PlayerSave& save, const LootList& loot, asynInfo& push);
// The same for reward entries (`type` the loot type, `value` the id, `count`).
void creditRewards(PlayerSave& save, const std::vector<RewardMsg>& rewards, asynInfo& push);

// Adds the exp to the line-up's first lead hero, passing levels by the player's exp table; the
// level-up it brings (stamina and vigour those of the save), nothing without a lead or a level
// passed.
std::optional<LeadUpLevelMsg> gainLeadExp(PlayerSave& save, std::int64_t exp);

} // namespace loopback
