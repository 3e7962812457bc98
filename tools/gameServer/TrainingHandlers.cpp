// Training and evolving a partner, by the shared tables: a pill gives its value in exp, a
// level takes the exp table's entry for the partner's quality, and no partner passes the
// player's level; a rank needs its level and its materials and becomes the next rank's row.

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/group/ExpTables.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <heroinfo.pb.h>

namespace loopback {

namespace {

// Tips for the refusals of both handlers; an error of 0 in an answer means success.
constexpr int kTipNoPartner = 20108;
constexpr int kTipMaterialShort = 20105;
constexpr int kTipLevelShort = 20400;
constexpr int kTipNoPills = 20402;
constexpr int kTipHighestRank = 20404;
constexpr int kTipLevelCap = 20501;
constexpr int kTipLeadNotTrained = 20502;

// The lead's level; a save without a lead in the team caps nobody.
int playerLevel(const PlayerSave& save) {
    // Without a lead the result is one above the exp table's level count, so gainExp stops where
    // the table has no entry rather than at a player's level.
    const HeroMsg* lead = lineupLead(save);
    return lead != nullptr ? lead->level() : kExpTableLevels + 1;
}

// Null for an unknown item and for one that is no pill. Both the category and the subcategory must
// match.
const ItemRow* pillRow(int itemType) {
    const ItemRow* row = g_itemDataConfig.find(itemType);
    const bool pill = row != nullptr && row->category == static_cast<int>(Enum_ItemCategory::Normal) &&
                      row->subCategory == static_cast<int>(Enum_ItemSubCategory::JingyanDan);
    return pill ? row : nullptr;
}

// A stack used up leaves the bag.
void pushStack(asynInfo& push, const ItemMsg& stack) {
    if (stack.count() > 0) {
        *push.mutable_iteminfo()->add_items() = stack;
    } else {
        push.mutable_iteminfo()->add_delete_(stack.id());
    }
}

// Erasing moves the remaining items, so pointers and references into save.items must not be used
// after this.
void dropEmptyStacks(PlayerSave& save) {
    std::erase_if(save.items, [](const ItemMsg& item) { return item.count() <= 0; });
}

// Adds the exp and passes levels up to the cap; at the cap the bar stays full.
void gainExp(HeroMsg& hero, int quality, double exp, int cap) {
    // Exp already in the bar counts towards the next level together with the gain.
    double held = static_cast<double>(hero.exp()) + exp;
    int level = hero.level();
    // A level without a table entry ends the loop. Say level 5 needs 100 and level 6 needs 150:
    // 280 held exp pays 100, then 150, and leaves 30 at level 7. With a cap of 6 it stops after
    // the first step with 180, which the cap rule below cuts to 150.
    for (std::optional<double> need = heroLevelExp(quality, level); need && held >= *need && level < cap;
         need = heroLevelExp(quality, level)) {
        held -= *need;
        ++level;
    }
    if (level >= cap) {
        // Exp beyond a full bar is lost at the cap; with no table entry for the level the bar
        // becomes 0.
        held = std::min(held, heroLevelExp(quality, level).value_or(0));
    }
    hero.set_level(level);
    // The cast drops any fraction of exp.
    hero.set_exp(static_cast<std::int64_t>(held));
}

// The stacks fed: the one named, or for automatic training every pill stack, the cheapest
// first, one pill at a time until the partner reaches the cap.
int feed(PlayerSave& save, HeroMsg& hero, const HeroRow& row, std::int64_t itemID, asynInfo& push) {
    // These pointers lead into save.items, so nothing may be added to or erased from the bag until
    // the feeding is over.
    std::vector<ItemMsg*> stacks;
    for (ItemMsg& item : save.items) {
        // An itemID of 0 stands for automatic training and lets every pill stack through.
        if (pillRow(item.type()) != nullptr && item.count() > 0 && (itemID == 0 || item.id() == itemID)) {
            stacks.push_back(&item);
        }
    }
    if (stacks.empty()) {
        return kTipNoPills;
    }
    // Stacks of equal value keep their bag order because the sort is stable.
    std::ranges::stable_sort(stacks, {}, [](const ItemMsg* item) { return pillRow(item->type())->value; });
    // Read once, which is enough: the lead's level sets it and the caller refuses to train the
    // lead.
    const int cap = playerLevel(save);
    for (ItemMsg* stack : stacks) {
        const bool whole = itemID == 0;
        // The cap is tested before each pill, so none is used up after the partner has reached it.
        // A named stack gives one pill per request.
        while (stack->count() > 0 && hero.level() < cap) {
            gainExp(hero, row.quality, pillRow(stack->type())->value, cap);
            stack->set_count(stack->count() - 1);
            if (!whole) {
                break;
            }
        }
        // Stacks left untouched because the cap came first are pushed too, with their count
        // unchanged.
        pushStack(push, *stack);
    }
    // Comes after the last pushStack, which still needs the emptied stacks to report their ids as
    // deleted.
    dropEmptyStacks(save);
    return 0;
}

void onPracticeHero(Exchange& exchange) {
    practiceHero request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    HeroMsg* hero = findHero(save, request.heroid());
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type()) : nullptr;
    int error = 0;
    asynInfo push;
    if (row == nullptr) {
        error = kTipNoPartner;
    } else if (isLeadHero(hero->type())) {
        error = kTipLeadNotTrained;
    } else if (hero->level() >= playerLevel(save)) {
        // Testing the cap first means that feed uses at least one pill whenever it reports
        // success.
        error = kTipLevelCap;
    } else {
        error = feed(save, *hero, *row, request.itemid(), push);
    }
    if (error == 0) {
        *push.mutable_heroinfo()->add_heros() = *hero;
        exchange.push("asynInfo", push);
    }
    practiceHeroResponse response;
    response.set_errorid(error);
    exchange.answer("practiceHeroResponse", response);
}

// What the player holds of a material; partners count the benched ones other than the one
// evolving.
std::int64_t held(const PlayerSave& save, const LootTriple& material, std::int64_t evolving) {
    // Without a role an empty message stands in, so both currencies read as 0.
    const PlayerInfoMsg info = save.playerinfo.value_or(PlayerInfoMsg{});
    switch (material.type) {
    case Enum_LootType::Item: {
        std::int64_t count = 0;
        // Adds up all stacks of the type, since one material may be spread over several.
        for (const ItemMsg& item : save.items) {
            count += item.type() == material.id ? item.count() : 0;
        }
        return count;
    }
    case Enum_LootType::Hero:
        return std::ranges::count_if(save.heroes, [&](const HeroMsg& hero) {
            return hero.type() == material.id && hero.id() != evolving && hero.postion() == 0;
        });
    case Enum_LootType::Gem:
        return info.gem();
    case Enum_LootType::Gold:
        return info.gold();
    // Any other kind counts as 0, so a rank asking for a positive amount of it is refused as short
    // of materials.
    default:
        return 0;
    }
}

void spend(PlayerSave& save, const LootTriple& material, std::int64_t evolving, asynInfo& push) {
    std::int64_t left = material.count;
    switch (material.type) {
    case Enum_LootType::Item:
        // Takes from the stacks in bag order until the amount is met: 5 from stacks of 3 and 4
        // empties the first and leaves 2 in the second. Emptied stacks stay until dropEmptyStacks,
        // so the loop is not disturbed.
        for (ItemMsg& item : save.items) {
            if (item.type() == material.id && left > 0) {
                const std::int64_t taken = std::min<std::int64_t>(left, item.count());
                item.set_count(static_cast<int>(item.count() - taken));
                left -= taken;
                pushStack(push, item);
            }
        }
        break;
    case Enum_LootType::Hero:
        // The conditions must match those of held, or the number taken could differ from the
        // number checked. Erasing may move the remaining heroes, so earlier pointers into the list
        // are no longer reliable.
        std::erase_if(save.heroes, [&](const HeroMsg& hero) {
            const bool taken =
                left > 0 && hero.type() == material.id && hero.id() != evolving && hero.postion() == 0;
            if (taken) {
                --left;
                push.mutable_heroinfo()->add_delete_(hero.id());
            }
            return taken;
        });
        break;
    case Enum_LootType::Gem:
    case Enum_LootType::Gold:
        // Nothing is checked here; the amounts were compared with held before the first material
        // was taken.
        if (save.playerinfo) {
            PlayerInfoMsg& info = *save.playerinfo;
            if (material.type == Enum_LootType::Gem) {
                info.set_gem(info.gem() - left);
            } else {
                info.set_gold(info.gold() - left);
            }
            *push.mutable_playerinfo() = info;
        }
        break;
    default:
        break;
    }
}

void onAdvanceHero(Exchange& exchange) {
    advanceHero request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const std::int64_t id = request.heroid();
    HeroMsg* hero = findHero(save, id);
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type()) : nullptr;
    // Null both when promoteID is 0 and when its row is not in the table; either way the partner
    // counts as being at its highest rank.
    const HeroRow* next = row != nullptr && row->promoteID != 0 ? g_heroConfig.find(row->promoteID) : nullptr;
    int error = 0;
    if (row == nullptr) {
        error = kTipNoPartner;
    } else if (next == nullptr) {
        error = kTipHighestRank;
    } else if (hero->level() < row->promoteLvl) {
        error = kTipLevelShort;
    } else if (std::ranges::any_of(row->promoteMaterial, [&](const LootTriple& material) {
                   // Every material is checked before anything is taken, so a refusal leaves the
                   // save as it was.
                   return held(save, material, id) < material.count;
               })) {
        error = kTipMaterialShort;
    }
    if (error == 0) {
        asynInfo push;
        const LootList materials = row->promoteMaterial;
        // Only the type and star change; the partner keeps its id, level and exp.
        hero->set_type(next->id);
        hero->set_star(next->star);
        // Copied before the materials are taken, because spending partners can shift the hero list
        // under the pointer. The push below uses this copy.
        const HeroMsg evolved = *hero;
        for (const LootTriple& material : materials) {
            spend(save, material, id, push);
        }
        dropEmptyStacks(save);
        *push.mutable_heroinfo()->add_heros() = evolved;
        exchange.push("asynInfo", push);
    }
    advandHeroResponse response;
    response.set_errorid(error);
    exchange.answer("advandHeroResponse", response);
}

} // namespace

// Ties the two request names to their handlers; no separate refusal function is given for either.
void addTrainingHandlers(HandlerTable& table) {
    table.insert({
        {"practiceHero", {true, onPracticeHero}},
        {"advanceHero", {true, onAdvanceHero}},
    });
}

} // namespace loopback
