#include "common/logic/base/Rebirth.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/ExpTables.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <heroinfo.pb.h>
#include <item.pb.h>
#include <other.pb.h>

namespace loopback {

namespace {

// Tips of refusals: a team member, a partner at level 1, too few gems.
constexpr int kTipInTeam = 20508;
constexpr int kTipLevelOne = 20503;
constexpr int kTipNoGems = 100000;
constexpr std::int64_t kRebirthPrice = 100;
// The large experience pill that a rebirth pays experience back in.
constexpr int kBigExpDan = 5104;

// The tip, then a push of no yields.
void refuseDecompose(Exchange& exchange) {
    pushTip(exchange, kTipNotNow);
    exchange.push("decomposeResult", decomposeResult{});
}

// Benched partners go for their rows' soul and rock; the record push comes first, then the
// yields. The save keeps no equipment, so pieces are refused; so is a request naming a partner
// the save lacks, a team member or the lead. A refusal is the tip and a push of no yields.
void onDecompose(Exchange& exchange) {
    msgdecompose request;
    if (!exchange.decode(request) || !exchange.state.save.playerinfo) {
        return;
    }
    PlayerSave& player = exchange.state.save;
    decomposeResult yields;
    bool refused = request.heros().empty() || !request.equips().empty();
    for (const std::int64_t id : request.heros()) {
        const HeroMsg* hero = findHero(player, id);
        const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type()) : nullptr;
        if (row == nullptr || hero->postion() != VAR_Postion_InBag || isLeadHero(hero->type())) {
            refused = true;
            break;
        }
        yields.add_soul(static_cast<std::int64_t>(row->costSoul));
        yields.add_rock(static_cast<std::int64_t>(row->costRock));
    }
    if (refused) {
        note("msgdecompose refused");
        refuseDecompose(exchange);
        return;
    }
    PlayerInfoMsg& info = *player.playerinfo;
    asynInfo effects;
    for (int i = 0; i < yields.soul_size(); ++i) {
        info.set_soul(info.soul() + yields.soul(i));
        info.set_rock(info.rock() + yields.rock(i));
    }
    std::erase_if(player.heroes, [&](const HeroMsg& hero) {
        return std::ranges::find(request.heros(), hero.id()) != request.heros().end();
    });
    for (const std::int64_t id : request.heros()) {
        effects.mutable_heroinfo()->add_delete_(id);
    }
    effects.mutable_playerinfo()->set_soul(info.soul());
    effects.mutable_playerinfo()->set_rock(info.rock());
    exchange.push("asynInfo", effects);
    exchange.push("decomposeResult", yields);
}

// The experience a partner has gathered since level 1.
double gatheredExp(const HeroMsg& hero, int quality) {
    double total = static_cast<double>(hero.exp());
    for (int level = 1; level < hero.level(); ++level) {
        total += heroLevelExp(quality, level).value_or(0);
    }
    return total;
}

// For 100 gems a benched partner above level 1 goes back to its line's first form at level 1;
// the materials of its evolutions (items and silver) and its experience (as large pills,
// rounded down) come back.
void onRebirth(Exchange& exchange) {
    rebirthHero request;
    if (!exchange.decode(request) || !exchange.state.save.playerinfo) {
        return;
    }
    PlayerSave& player = exchange.state.save;
    PlayerInfoMsg& info = *player.playerinfo;
    HeroMsg* hero = findHero(player, request.heroid());
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type()) : nullptr;
    int error = 0;
    if (row == nullptr) {
        error = kTipNotNow;
    } else if (hero->postion() != VAR_Postion_InBag) {
        error = kTipInTeam;
    } else if (hero->level() <= 1) {
        error = kTipLevelOne;
    } else if (info.gem() < kRebirthPrice) {
        error = kTipNoGems;
    }
    rebirthHeroResponse response;
    response.set_errorid(error);
    if (error != 0) {
        exchange.answer("rebirthHeroResponse", response);
        return;
    }
    asynInfo effects;
    for (const LootTriple& material : getHeroRebirthItem(hero->type()).value_or(LootList{})) {
        if (material.type == Enum_LootType::Item) {
            giveItem(player, material.id, material.count, effects);
        } else if (material.type == Enum_LootType::Gold) {
            info.set_gold(info.gold() + material.count);
        }
    }
    const ItemRow* pill = g_itemDataConfig.find(kBigExpDan);
    const int pills = pill != nullptr && pill->value > 0
                          ? static_cast<int>(std::floor(gatheredExp(*hero, row->quality) / pill->value))
                          : 0;
    if (pills > 0) {
        giveItem(player, kBigExpDan, pills, effects);
    }
    info.set_gem(info.gem() - kRebirthPrice);
    hero->set_type(hero->type() / 100 * 100);
    hero->set_level(1);
    hero->set_exp(0);
    *effects.mutable_heroinfo()->add_heros() = *hero;
    effects.mutable_playerinfo()->set_gem(info.gem());
    effects.mutable_playerinfo()->set_gold(info.gold());
    exchange.push("asynInfo", effects);
    exchange.answer("rebirthHeroResponse", response);
}

} // namespace

void addRefineHandlers(HandlerTable& table) {
    table.insert({
        {"msgdecompose", {true, onDecompose, refuseDecompose}},
        {"rebirthHero", {true, onRebirth}},
    });
}

} // namespace loopback
