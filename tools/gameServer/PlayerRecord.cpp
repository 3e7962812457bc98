/*
 * Creates player saves, turns them into a full record push or a battle side, and applies gains and
 * costs to them. The functions that add or take records change the save first and then copy the
 * changed record into the push their caller passes in, so one push can gather several changes.
 * creditRewards converts its entries and hands them to creditLoot, which relies on giveItem and
 * addHero. New ids come from nextId over the list concerned. Code that adds heroes or credits loot
 * needs the save's player info to be present.
 */
#include "tools/gameServer/PlayerRecord.h"

#include "common/logic/define/Constants.h"
#include "common/logic/group/ExpTables.h"
#include "platform/host/core/Log.h"
#include "tools/gameServer/Clans.h"

#include <algorithm>

namespace loopback {

namespace {

constexpr int kMaleLead = 50000;
constexpr int kFemaleLead = 50100;
// Two partners of the lowest quality, so the first recruits matter.
constexpr int kStartingPartners[] = {12200, 12300};

// One search for the save, const or not.
template <class Save>
auto* lineupLeadIn(Save& save) {
    // The order of the heroes in the save decides, not their position: a lead hero stored earlier
    // in position 5 wins over a later one in position 2. The pointer returned aims into the vector
    // and must not be kept once heroes are added or removed.
    const auto lead = std::ranges::find_if(save.heroes, [](const HeroMsg& hero) {
        return hero.postion() >= 1 && hero.postion() <= 6 && isLeadHero(hero.type());
    });
    return lead != save.heroes.end() ? &*lead : nullptr;
}

} // namespace

PlayerSave newRole(const std::string& name, int role) {
    PlayerSave save;
    // The player info must exist before the first join, because addHero writes the album
    // collection into it.
    save.playerinfo.emplace();
    save.playerinfo->set_name(name);
    save.playerinfo->set_role(role);
    save.playerinfo->set_stamina(VAR_MAX_STAMINA);
    save.prolog = true;
    const auto join = [&save](int type, int position) {
        asynInfo unsent; // the record push after the role's creation carries it all
        HeroMsg& hero = addHero(save, type, unsent);
        // addHero puts every hero on the bench, so the position and star are set afterwards
        // through the reference it returns.
        hero.set_postion(position);
        hero.set_star(1);
    };
    // The order of these calls sets the ids: the save is empty, so the three heroes get 1, 2 and
    // 3, the lead hero being 2.
    join(kStartingPartners[0], 1);
    join(role == 1 ? kMaleLead : kFemaleLead, 2);
    join(kStartingPartners[1], 3);
    return save;
}

asynInfo recordPush(const PlayerSave& save) {
    asynInfo push;
    // A save without player info still sends its heroes, items and gear; only the player and clan
    // parts are left out.
    if (save.playerinfo) {
        PlayerInfoMsg& info = *push.mutable_playerinfo();
        info = *save.playerinfo;
        if (save.tasks) {
            // This part and the next three are partial player infos. MergeFrom overwrites single
            // fields that are set in the part but appends repeated ones, so a repeated field kept
            // in two parts would be sent with the entries of both.
            info.MergeFrom(*save.tasks);
        }
        if (save.shops) {
            info.MergeFrom(*save.shops);
        }
        if (save.battleRecords) {
            info.MergeFrom(*save.battleRecords);
        }
        if (save.mine) {
            info.MergeFrom(*save.mine);
        }
        if (save.leadClassAttribute) {
            *info.mutable_leadclassattribute() = *save.leadClassAttribute;
        }
        if (save.washLeadResult) {
            *info.mutable_washleadresult() = *save.washLeadResult;
        }
        if (save.danMakeRecord) {
            *info.mutable_danmakerecord() = *save.danMakeRecord;
        }
        for (const MatrixLevelMsg& array : save.heroMatrix) {
            *info.mutable_heromatrix()->add_items() = array;
        }
        for (const RechargeExchangeMsg& record : save.rechargeExchanges) {
            *info.mutable_rechargeexchangerecord()->add_items() = record;
        }
        // The total is summed anew from the records, so it can't drift from them: records with 3,
        // 2 and 3 stars give 8, and no records give 0.
        int stars = 0;
        for (const CheckpointRecordMsg& record : save.checkpointRecords) {
            *info.add_checkpointrecords() = record;
            stars += record.stars();
        }
        info.set_checkpointallstars(stars);
        for (const MapRewardRecordMsg& record : save.mapRewardRecords) {
            *info.add_maprewardrecords() = record;
        }
        // Taking the mutable list makes it present in the push even when no award has been
        // claimed.
        IdListMsg& claimed = *info.mutable_checkpointstarawardrecord();
        for (const int threshold : save.checkpointStarAwards) {
            claimed.add_items(threshold);
        }
        const Clan* clan = clanOf(save, ownPlayerID(save));
        // An id of 0 tells the client that the player is in no clan, and the clan's own info is
        // then left out.
        info.set_factionid(clan ? clan->id() : 0);
        if (clan) {
            *push.mutable_factioninfo() = clanInfoFor(save, *clan, ownPlayerID(save));
        }
    }
    for (const HeroMsg& hero : save.heroes) {
        *push.mutable_heroinfo()->add_heros() = hero;
    }
    for (const ItemMsg& item : save.items) {
        *push.mutable_iteminfo()->add_items() = item;
    }
    // Each fragment list goes out even when empty: an absent list is not an empty one.
    for (const auto& [stacks, bag] : {std::pair{&save.heroChips, push.mutable_herofragmentinfo()},
                                      std::pair{&save.equipChips, push.mutable_equipfragmentinfo()},
                                      std::pair{&save.treasureChips, push.mutable_treasurefragmentinfo()}}) {
        for (const ItemMsg& stack : *stacks) {
            *bag->add_items() = stack;
        }
    }
    for (const EquipMsg& piece : save.equipments) {
        *push.mutable_equipinfo()->add_items() = piece;
    }
    for (const TreasureMsg& treasure : save.treasures) {
        *push.mutable_treasureinfo()->add_items() = treasure;
    }
    return push;
}

CheckpointRecords checkpointRecordsOf(const PlayerSave& save) {
    CheckpointRecords records;
    for (const CheckpointRecordMsg& record : save.checkpointRecords) {
        // Records are keyed by checkpoint id, so a later record with the same id would replace the
        // earlier one.
        records[record.id()] = CheckpointRecord{record.counts(), record.stars(), record.buycounts()};
    }
    return records;
}

BattlePlayer battlePlayerOf(const PlayerSave& save) {
    BattlePlayer player;
    player.checkpointRecords = checkpointRecordsOf(save);
    std::optional<double> leadLevel;
    double highest = 0;
    if (save.playerinfo) {
        player.herocollection.insert(save.playerinfo->herocollection().begin(),
                                     save.playerinfo->herocollection().end());
    }
    for (const HeroMsg& hero : save.heroes) {
        // Heroes on the bench stay out of the team, and their levels don't count for the player's
        // level either.
        if (!hero.has_postion() || hero.postion() < 1 || hero.postion() > 6) {
            continue;
        }
        const double level = hero.level();
        player.team.push_back(LineupEntry{static_cast<int>(hero.id()), hero.type(), hero.postion(), level});
        highest = std::max(highest, level);
        if (!leadLevel && isLeadHero(hero.type())) {
            leadLevel = level;
        }
    }
    // A lead hero at level 12 beside a partner at level 30 gives 12. Without a lead hero the same
    // line-up gives 30, and an empty line-up gives 0.
    player.level = leadLevel.value_or(highest);
    return player;
}

HeroMsg* lineupLead(PlayerSave& save) {
    return lineupLeadIn(save);
}

const HeroMsg* lineupLead(const PlayerSave& save) {
    return lineupLeadIn(save);
}

HeroMsg* findHero(PlayerSave& save, std::int64_t id) {
    const auto found =
        std::ranges::find_if(save.heroes, [id](const HeroMsg& hero) { return hero.id() == id; });
    return found != save.heroes.end() ? &*found : nullptr;
}

// The push gets a copy of the hero as it stands here, so what a caller changes later through the
// returned reference is in the save but not in that push. The reference holds only until the next
// hero is added or removed.
HeroMsg& addHero(PlayerSave& save, int type, asynInfo& push) {
    const std::int64_t id = nextId(save.heroes);
    HeroMsg& hero = save.heroes.emplace_back();
    hero.set_id(id);
    hero.set_type(type);
    hero.set_postion(0);
    hero.set_level(1);
    hero.set_exp(0);
    *push.mutable_heroinfo()->add_heros() = hero;
    PlayerInfoMsg& info = *save.playerinfo;
    if (!isLeadHero(type) && std::ranges::count(info.herocollection(), type) == 0) {
        info.add_herocollection(type);
        // The push names just the new kind, not the whole collection.
        push.mutable_playerinfo()->add_herocollection(type);
    }
    return hero;
}

void giveItem(PlayerSave& save, int type, int count, asynInfo& push) {
    auto stack =
        std::ranges::find_if(save.items, [type](const ItemMsg& item) { return item.type() == type; });
    if (stack == save.items.end()) {
        const std::int64_t id = nextId(save.items);
        ItemMsg& made = save.items.emplace_back();
        made.set_id(id);
        made.set_type(type);
        // emplace_back may move the vector's storage, which makes the iterator from the search
        // unusable, so it is set again to the new last element.
        stack = save.items.end() - 1;
    }
    // A new stack starts from a count of 0. The push carries the new total and not the gain: 3
    // added to a stack of 5 is sent as 8.
    stack->set_count(stack->count() + count);
    *push.mutable_iteminfo()->add_items() = *stack;
}

// The iterator must point at an element of this same list, and the caller must not use it
// afterwards, since the stack may be erased. Taking 2 from a stack of 5 sends it with 3, while
// taking all 5 sends only its id as deleted.
void takeFromStack(std::vector<ItemMsg>& stacks, std::vector<ItemMsg>::iterator stack, int count,
                   ItemBagMsg& bag) {
    stack->set_count(stack->count() - count);
    if (stack->count() > 0) {
        *bag.add_items() = *stack;
    } else {
        // The id is read before the erase, which destroys the stack.
        bag.add_delete_(stack->id());
        stacks.erase(stack);
    }
}

void creditLoot(PlayerSave& save, const LootList& loot, asynInfo& push) {
    PlayerInfoMsg& info = *save.playerinfo;
    for (const LootTriple& award : loot) {
        switch (award.type) {
        case Enum_LootType::Soul:
            // The currency cases change the balance in the save and write nothing to the push
            // here.
            info.set_soul(info.soul() + award.count);
            break;
        case Enum_LootType::Gold:
            info.set_gold(info.gold() + award.count);
            break;
        case Enum_LootType::Gem:
            info.set_gem(info.gem() + award.count);
            break;
        case Enum_LootType::Prestige:
            info.set_prestige(info.prestige() + award.count);
            break;
        case Enum_LootType::Rock:
            info.set_rock(info.rock() + award.count);
            break;
        case Enum_LootType::Item:
            giveItem(save, award.id, award.count, push);
            break;
        case Enum_LootType::Hero:
            addHero(save, award.id, push);
            break;
        case Enum_LootType::Equipment:
            for (int n = 0; n < award.count; ++n) {
                EquipMsg piece;
                // The highest id is looked up anew for each piece, because the one before is
                // already in the save: if 7 is the highest, two pieces get 8 and 9.
                piece.set_id(nextId(save.equipments));
                piece.set_type(award.id);
                piece.set_lev(1);
                piece.set_heroid(0);
                *push.mutable_equipinfo()->add_items() = save.equipments.emplace_back(piece);
            }
            break;
        case Enum_LootType::Treasure:
            for (int n = 0; n < award.count; ++n) {
                TreasureMsg treasure;
                treasure.set_id(nextId(save.treasures));
                treasure.set_type(award.id);
                treasure.set_heroid(0);
                treasure.set_exp(0);
                treasure.set_level(1);
                save.treasures.push_back(treasure);
                *push.mutable_treasureinfo()->add_items() = treasure;
            }
            break;
        // An award that can't be kept doesn't stop the ones after it.
        default:
            host::logLine("loopback game server: reward of loot type " +
                          std::to_string(static_cast<int>(award.type)) + " is not kept");
            break;
        }
    }
}

void creditRewards(PlayerSave& save, const std::vector<RewardMsg>& rewards, asynInfo& push) {
    LootList loot;
    for (const RewardMsg& reward : rewards) {
        // The number is cast without a check. One that matches no case in creditLoot ends in its
        // default branch and is logged.
        loot.push_back(
            {static_cast<Enum_LootType>(reward.type()), reward.value(), static_cast<int>(reward.count())});
    }
    creditLoot(save, loot, push);
}

std::optional<LeadUpLevelMsg> gainLeadExp(PlayerSave& save, std::int64_t exp) {
    HeroMsg* lead = lineupLead(save);
    if (lead == nullptr) {
        return std::nullopt;
    }
    const int oldLevel = lead->level();
    int level = oldLevel;
    double held = static_cast<double>(lead->exp() + exp);
    // Each step pays for one level and keeps the rest. If level 1 needed 100 and level 2 needed
    // 150, then 260 held at level 1 would end at level 3 with 10 left. When the table has no value
    // for a level the loop stops, and the exp stays with the hero.
    for (std::optional<double> need = playerLevelExp(level); need && held >= *need;
         need = playerLevelExp(level)) {
        held -= *need;
        ++level;
    }
    lead->set_level(level);
    // The exp is stored before the test for a new level, so an empty result can still mean that
    // exp was gained.
    lead->set_exp(static_cast<std::int64_t>(held));
    if (level == oldLevel) {
        return std::nullopt;
    }
    LeadUpLevelMsg levelUp;
    levelUp.set_leadid(lead->id());
    levelUp.set_oldlevel(oldLevel);
    levelUp.set_newlevel(level);
    // A save without player info reports 0 for stamina and vigour. Old and new values are equal
    // because a level gained here changes neither.
    const PlayerInfoMsg info = save.playerinfo.value_or(PlayerInfoMsg{});
    levelUp.set_oldstamina(info.stamina());
    levelUp.set_newstamina(info.stamina());
    levelUp.set_oldvigour(info.vigour());
    levelUp.set_newvigour(info.vigour());
    return levelUp;
}

} // namespace loopback
