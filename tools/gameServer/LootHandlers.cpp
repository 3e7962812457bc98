// Treasure robbing's own answers: compounding a treasure from one of each of its fragments, and
// protection against robbing for a token or silver, both behind the robbing gate. The record
// push carrying the change goes ahead of each accepted answer.

#include "CH/ch_treasureFragment/TreasureCompound.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <treasure.pb.h>

namespace loopback {

namespace {

constexpr int kTipGoldShort = 100002;
constexpr int kTipFragmentsMissing = 20802;

// The count of the first stack of that item type in the list, 0 for none.
int heldOf(const std::vector<ItemMsg>& stacks, int type) {
    const auto stack =
        std::ranges::find_if(stacks, [type](const ItemMsg& item) { return item.type() == type; });
    return stack != stacks.end() ? static_cast<int>(stack->count()) : 0;
}

// Takes the count from the first stack of the type; an emptied stack leaves the list. The
// changed stack joins the bag of the push.
void take(std::vector<ItemMsg>& stacks, int type, int count, ItemBagMsg& bag) {
    const auto stack =
        std::ranges::find_if(stacks, [type](const ItemMsg& item) { return item.type() == type; });
    takeFromStack(stacks, stack, count, bag);
}

int compound(Exchange& exchange, const treasureCompound& request) {
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo || !request.has_type()) {
        return kTipNotNow;
    }
    if (const int tip = featureGateTip(save, Enum_Function::Loot)) {
        return tip;
    }
    const TreasureRow* row = g_treasureDataConfig.find(request.type());
    const auto held = [&save](int type) {
        return heldOf(save.treasureChips, type);
    };
    if (row == nullptr || ch_treasureCompoundCost(*row).empty()) {
        note("treasureCompound: " + std::to_string(request.type()) + " is no treasure made of fragments");
        return kTipNotNow;
    }
    if (!ch_canCompoundTreasure(*row, held)) {
        return kTipFragmentsMissing;
    }
    asynInfo push;
    for (const auto& [fragment, count] : ch_treasureCompoundCost(*row)) {
        take(save.treasureChips, fragment, count, *push.mutable_treasurefragmentinfo());
    }
    TreasureMsg& made = save.treasures.emplace_back();
    made.set_id(nextId(save.treasures));
    made.set_type(row->id);
    made.set_heroid(0);
    made.set_exp(0);
    made.set_level(0);
    *push.mutable_treasureinfo()->add_items() = made;
    exchange.push("asynInfo", push);
    return 0;
}

void onCompound(Exchange& exchange) {
    treasureCompound request;
    if (!exchange.decode(request)) {
        return;
    }
    treasureCompoundResponse response;
    response.set_errorid(compound(exchange, request));
    exchange.answer("treasureCompoundResponse", response);
}

// The protection runs for VAR_AVOIDROB_ITEM_TIME from now, or from the end of one that runs.
int protect(Exchange& exchange, const avoidRobRequest& request) {
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        return kTipNotNow;
    }
    if (const int tip = featureGateTip(save, Enum_Function::Loot)) {
        return tip;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    asynInfo push;
    if (!request.has_gold()) {
        if (heldOf(save.items, VAR_AVOIDROB_ITEMTYPE) <= 0) {
            note("avoidRobRequest: no protection token held");
            return kTipNotNow;
        }
        take(save.items, VAR_AVOIDROB_ITEMTYPE, 1, *push.mutable_iteminfo());
    } else if (request.gold() != VAR_AVOID_GOLD) {
        note("avoidRobRequest: a price of " + std::to_string(request.gold()) + " silver is not the price");
        return kTipNotNow;
    } else if (info.gold() < VAR_AVOID_GOLD) {
        return kTipGoldShort;
    } else {
        info.set_gold(info.gold() - VAR_AVOID_GOLD);
    }
    info.set_avoidrobtime(std::max(info.avoidrobtime(), nowSeconds()) + VAR_AVOIDROB_ITEM_TIME);
    PlayerInfoMsg& changed = *push.mutable_playerinfo();
    changed.set_gold(info.gold());
    changed.set_avoidrobtime(info.avoidrobtime());
    exchange.push("asynInfo", push);
    return 0;
}

void onProtect(Exchange& exchange) {
    avoidRobRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    avoidRobResponse response;
    response.set_errorid(protect(exchange, request));
    exchange.answer("avoidRobResponse", response);
}

} // namespace

void addLootHandlers(HandlerTable& table) {
    table.insert({
        {"treasureCompound",
         {true, onCompound,
          [](Exchange& e) {
              answerTip<treasureCompoundResponse>(e, "treasureCompoundResponse");
          }}},
        {"avoidRobRequest",
         {true, onProtect,
          [](Exchange& e) {
              answerTip<avoidRobResponse>(e, "avoidRobResponse");
          }}},
    });
}

} // namespace loopback
