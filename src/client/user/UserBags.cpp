// The hero and bag updaters: listed entries are applied first (counts, levels and exp brought
// into range), then the deleted ids removed, then everything derived is rebuilt from the whole map.

#include "client/user/BagSorts.h"
#include "client/user/RecordReminders.h"
#include "client/user/TutorialReevaluation.h"
#include "client/user/User.h"
#include "common/base/ServerNumbers.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/Log.h"

#include <string>

namespace {

// Merges the hero, item, equipment, fragment and treasure bags of a push into the maps of the
// record. The copyFields overloads copy a field only when the message carries it, so an entry sent
// with its id and one field keeps the rest of what it had, and a new one keeps its defaults.
// applyBag does the map work for the bags other than the heroes, which updateHeroInfo merges
// itself because it has to notice line-up changes. Pointer lists must be rebuilt before pages and
// reminders are called, or those could meet entries already erased.
void copyFields(OwnedHero& hero, const HeroMsg& message) {
    if (message.has_type()) {
        hero.type = message.type();
    }
    if (message.has_postion()) {
        hero.postion = message.postion();
    }
    if (message.has_exp()) {
        hero.exp = serverCount(message.exp());
    }
    if (message.has_level()) {
        hero.level = serverCount(message.level());
    }
    if (message.has_star()) {
        hero.star = serverCount(message.star());
    }
    if (message.has_islock()) {
        hero.islock = message.islock();
    }
}

void copyFields(OwnedItem& stack, const ItemMsg& message) {
    if (message.has_type()) {
        stack.type = message.type();
    }
    if (message.has_count()) {
        stack.count = serverCount(message.count());
    }
}

void copyFields(OwnedEquipment& piece, const EquipMsg& message) {
    if (message.has_type()) {
        piece.type = message.type();
    }
    if (message.has_lev()) {
        piece.lev = serverCount(message.lev());
    }
    // A message without heroid leaves the old wearer in place, so taking a piece off has to arrive
    // as a heroid that is present.
    if (message.has_heroid()) {
        piece.heroID = serverOwnerId(message.heroid());
    }
}

void copyFields(OwnedTreasure& treasure, const TreasureMsg& message) {
    if (message.has_type()) {
        treasure.type = message.type();
    }
    if (message.has_heroid()) {
        treasure.heroID = serverOwnerId(message.heroid());
    }
    if (message.has_exp()) {
        treasure.exp = serverCount(message.exp());
    }
    if (message.has_level()) {
        treasure.level = serverCount(message.level());
    }
}

// The listed entries kept or made under their id, then the deleted ids removed.
template <class Entry, class Bag>
void applyBag(std::map<InstanceId, Entry>& entries, const Bag& bag) {
    for (const auto& message : bag.items()) {
        // An unknown id gets a default entry here, so new and known entries take the same path.
        Entry& entry = entries[message.id()];
        entry.id = message.id();
        copyFields(entry, message);
    }
    // An id that is both listed and deleted ends up removed, and an unknown id does nothing. Lists
    // built earlier may now point at erased entries, so the caller must rebuild them before
    // anything reads them.
    for (const InstanceId id : bag.delete_()) {
        entries.erase(id);
    }
}

} // namespace

std::optional<int> clsUser::leadLevel() const {
    const OwnedHero* lead = team ? leadHero() : nullptr;
    return lead != nullptr ? std::optional<int>(lead->level) : std::nullopt;
}

void clsUser::updateHeroInfo(const HeroBagMsg& bag) {
    // Kept by value, so the comparison at the end still works when this push erases the lead hero.
    // Going from no level to a level also counts as a change.
    const std::optional<int> levelBefore = leadLevel();
    bool lineupChanged = false;
    for (const HeroMsg& message : bag.heros()) {
        const auto [at, added] = heros.try_emplace(message.id());
        OwnedHero& hero = at->second;
        // Has to be read before copyFields overwrites it.
        const int before = hero.postion;
        hero.id = message.id();
        copyFields(hero, message);
        // A new hero counts even on the bench, so the first hero to arrive creates team, if only
        // as an empty map. For a known hero, a move from position 2 to 0 counts, while a new level
        // at position 2 does not.
        lineupChanged = lineupChanged || added || hero.postion != before;
    }
    for (const InstanceId id : bag.delete_()) {
        if (const auto at = heros.find(id); at != heros.end()) {
            // A member leaving the line-up must leave team too.
            lineupChanged = lineupChanged || at->second.postion != VAR_Postion_InBag;
            heros.erase(at);
        }
    }
    // Map entries keep their address, so with an unchanged line-up the pointers in team stay valid
    // and already show the new levels and exp.
    if (lineupChanged) {
        rebuildTeam();
    }
    std::vector<const OwnedHero*> all;
    all.reserve(heros.size());
    for (const auto& [id, hero] : heros) {
        all.push_back(&hero);
    }
    // Set even when no hero is left, so a present but empty list means a push has come.
    herosArray = std::move(all);
    updatePage(kTagHeroPage);
    updatePage(kTagBagPage);
    // Compared last, when team and herosArray both match the merged heroes.
    if (leadLevel() != levelBefore) {
        reevaluateTutorial();
    }
}

void clsUser::rebuildTeam() {
    std::map<int, const OwnedHero*> members;
    for (const auto& [id, hero] : heros) {
        if (hero.postion == VAR_Postion_InBag) {
            continue;
        }
        // The map runs in ascending instance id, so the lowest id wins a contested position. With
        // heroes 12 and 30 both at position 3, 12 stays in team and 30 is only logged; it remains
        // in heros and herosArray.
        const auto [at, added] = members.try_emplace(hero.postion, &hero);
        if (!added) {
            host::logLine("player record: heroes " + std::to_string(at->second->id) + " and " +
                          std::to_string(id) + " both at position " + std::to_string(hero.postion) +
                          ", keeping " + std::to_string(at->second->id));
        }
    }
    team = std::move(members);
}

void clsUser::updateItemBag(const ItemBagMsg& bag) {
    applyBag(items, bag);
    itemsArray = sortItems(items);
    if (RecordReminders* hub = hubReminders()) {
        hub->remindItemCanUse();
        hub->remindRecruit();
    }
    updatePage(kTagBagPage);
    updatePage(kTagHeroPage);
    updatePage(kTagRecruitShowPage);
}

void clsUser::updateEquipBag(const EquipBagMsg& bag) {
    applyBag(equipments, bag);
    // Cleared whole, since a piece may have been deleted or may have changed its wearer.
    equipedList.clear();
    for (const auto& [id, piece] : equipments) {
        if (piece.heroID == 0) {
            continue;
        }
        // The slot comes from the config row and not from the message. A worn piece without a row
        // cannot be filed under a slot, but it stays in equipments.
        const EquipmentRow* row = g_equipDataConfig.find(piece.type);
        if (row == nullptr) {
            host::logLine("player record: worn equipment " + std::to_string(piece.type) + " (instance " +
                          std::to_string(id) + ") has no row, left out of equipedList");
            continue;
        }
        // When two pieces claim the same slot of one hero, the one with the lower instance id is
        // kept, because try_emplace does not overwrite.
        equipedList[piece.heroID].try_emplace(row->slot, &piece);
    }
    equipmentsArray = sortEquipments(equipments);
    if (RecordReminders* hub = hubReminders()) {
        hub->remindEquip();
    }
    updatePage(kTagBagPage);
    updatePage(kTagHeroPage);
}

void clsUser::updateHeroChips(const ItemBagMsg& bag) {
    applyBag(heroChips, bag);
    heroChipsArray = sortFragments(heroChips, FragmentKind::Hero);
    updatePage(kTagBagPage);
    if (RecordReminders* scene = runningSceneReminders()) {
        scene->remindCompound();
    }
}

void clsUser::updateEquipChips(const ItemBagMsg& bag) {
    applyBag(equipChips, bag);
    equipChipsArray = sortFragments(equipChips, FragmentKind::Equipment);
    updatePage(kTagBagPage);
    if (RecordReminders* scene = runningSceneReminders()) {
        scene->remindCompound();
    }
}

void clsUser::updateTreasuredChips(const ItemBagMsg& bag) {
    applyBag(treasuredChips, bag);
    treasuredChipsArray = sortFragments(treasuredChips, FragmentKind::Treasure);
    // Set for an empty bag too, so owning no fragments can be told from not having heard yet.
    treasuredChipsReceived = true;
    updatePage(kTagBagPage);
}

void clsUser::updateTreasured(const TreasureBagMsg& bag) {
    applyBag(treasureds, bag);
    treasuredList.clear();
    for (const auto& [id, treasure] : treasureds) {
        if (treasure.heroID == 0) {
            continue;
        }
        const TreasureRow* row = g_treasureDataConfig.find(treasure.type);
        if (row == nullptr) {
            host::logLine("player record: worn treasure " + std::to_string(treasure.type) + " (instance " +
                          std::to_string(id) + ") has no row, left out of treasuredList");
            continue;
        }
        // One treasure per category and hero; as with equipment, the lower instance id keeps the
        // place.
        treasuredList[treasure.heroID].try_emplace(row->category, &treasure);
    }
    SortedTreasures sorted = sortTreasures(treasureds);
    allTreasuredArray = std::move(sorted.all);
    treasuredArray = std::move(sorted.fabao);
    rideArray = std::move(sorted.ride);
    if (RecordReminders* hub = hubReminders()) {
        hub->remindEquip();
    }
    updatePage(kTagBagPage);
    updatePage(kTagHeroPage);
}
