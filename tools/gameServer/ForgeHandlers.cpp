// Strengthening equipment and treasures, by the shared rules. A level of equipment costs the
// strengthening price of its level (charged as the page shows it, rounded down, once the gold
// covers the unrounded price) and no piece passes twice the player's level; automatic
// strengthening repeats that while the gold lasts. A treasure takes the exp of the unworn
// treasures fed to it (each its own exp plus its type's proficiency) for 10 silver a point,
// passes the levels that exp pays for up to its type's highest, and the fed ones are gone.
// The records go out in a push before the answer, as the forge redraws from them.

#include "CH/ch_price/StrengthenPrice.h"
#include "common/logic/base/TreasureExp.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <item.pb.h>
#include <treasure.pb.h>

namespace loopback {

namespace {

constexpr int kTipEquipmentCap = 20507;
constexpr int kTipGoldShortEquipment = 20401;
constexpr int kTipNoTreasure = 500001;
constexpr int kTipNoFeed = 500002;
constexpr int kTipTreasureCap = 500005;
constexpr int kTipGoldShort = 100002;
// The forge feeds at most five treasures at once.
constexpr int kFeedCap = 5;

EquipMsg* findPiece(PlayerSave& save, std::int64_t id) {
    const auto found = std::ranges::find(save.equipments, id, &EquipMsg::id);
    return found != save.equipments.end() ? &*found : nullptr;
}

TreasureMsg* findTreasure(PlayerSave& save, std::int64_t id) {
    const auto found = std::ranges::find(save.treasures, id, &TreasureMsg::id);
    return found != save.treasures.end() ? &*found : nullptr;
}

// Twice the lead's level; a save without a lead in the team has no piece to raise.
int equipmentCap(const PlayerSave& save) {
    const HeroMsg* lead = lineupLead(save);
    return lead != nullptr ? 2 * lead->level() : 0;
}

// Raises the piece one level at a time, as far as it may (one level unless automatic); the
// tip of what stopped the first level, 0 when at least one was passed.
int raisePiece(EquipMsg& piece, const EquipmentRow& row, int cap, bool automatic, PlayerInfoMsg& info) {
    int passed = 0;
    int stop = 0;
    do {
        const double price = ch_strengthenEquipPrice(row, piece.lev());
        if (piece.lev() >= cap) {
            stop = kTipEquipmentCap;
        } else if (static_cast<double>(info.gold()) < price) {
            stop = kTipGoldShortEquipment;
        } else {
            info.set_gold(info.gold() - static_cast<std::int64_t>(std::floor(price)));
            piece.set_lev(piece.lev() + 1);
            ++passed;
        }
    } while (automatic && stop == 0);
    return passed > 0 ? 0 : stop;
}

void onStrengthenEquipment(Exchange& exchange) {
    strengthenEquipmentRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    EquipMsg* piece = findPiece(save, request.id());
    const EquipmentRow* row = piece != nullptr ? g_equipDataConfig.find(piece->type()) : nullptr;
    int error = kTipNotNow;
    if (row != nullptr && save.playerinfo) {
        error = raisePiece(*piece, *row, equipmentCap(save), request.auto_(), *save.playerinfo);
    }
    if (error == 0) {
        asynInfo push;
        *push.mutable_equipinfo()->add_items() = *piece;
        *push.mutable_playerinfo() = *save.playerinfo;
        exchange.push("asynInfo", push);
    }
    strengthenEquipmentResponse response;
    response.set_errorid(error);
    exchange.answer("strengthenEquipmentResponse", response);
}

// The fed treasures, when every id names an unworn treasure other than the one strengthened.
std::optional<std::vector<const TreasureMsg*>> feedOf(PlayerSave& save,
                                                      const strengthenTreasureRequest& request) {
    std::vector<const TreasureMsg*> fed;
    for (const std::int64_t id : request.treasures()) {
        const TreasureMsg* treasure = findTreasure(save, id);
        if (treasure == nullptr || id == request.id() || treasure->heroid() != 0) {
            return std::nullopt;
        }
        fed.push_back(treasure);
    }
    return fed;
}

// Adds the exp and passes the levels it pays for; at the highest level the exp stops at what
// reaching it took.
void gainTreasureExp(TreasureMsg& treasure, const TreasureRow& row, double exp) {
    double held = static_cast<double>(treasure.exp()) + exp;
    int level = treasure.level();
    while (level < row.maxLevel && held >= getTreasureUpdateAllExp(row.quality, level)) {
        ++level;
    }
    if (level >= row.maxLevel && row.maxLevel > 0) {
        held = std::min(held, getTreasureUpdateAllExp(row.quality, row.maxLevel - 1));
    }
    treasure.set_level(level);
    treasure.set_exp(static_cast<std::int64_t>(held));
}

void onStrengthenTreasure(Exchange& exchange) {
    strengthenTreasureRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    TreasureMsg* treasure = findTreasure(save, request.id());
    const TreasureRow* row = treasure != nullptr ? g_treasureDataConfig.find(treasure->type()) : nullptr;
    const std::optional<std::vector<const TreasureMsg*>> fed = feedOf(save, request);
    double exp = 0;
    for (const TreasureMsg* food : fed.value_or(std::vector<const TreasureMsg*>{})) {
        exp += getTreasureAllExp(food->type(), static_cast<double>(food->exp()));
    }
    const double cost = exp * VAR_TREASURE_INTENSIFY_GOLD;
    int error = 0;
    if (row == nullptr || !save.playerinfo) {
        error = kTipNoTreasure;
    } else if (treasure->level() >= row->maxLevel) {
        error = kTipTreasureCap;
    } else if (request.treasures().empty()) {
        error = kTipNoFeed;
    } else if (!fed || request.treasures_size() > kFeedCap) {
        error = kTipNotNow;
    } else if (static_cast<double>(save.playerinfo->gold()) < cost) {
        error = kTipGoldShort;
    }
    if (error == 0) {
        asynInfo push;
        gainTreasureExp(*treasure, *row, exp);
        const TreasureMsg strengthened = *treasure;
        const std::vector<std::int64_t> eaten(request.treasures().begin(), request.treasures().end());
        std::erase_if(save.treasures, [&](const TreasureMsg& entry) {
            return std::ranges::find(eaten, entry.id()) != eaten.end();
        });
        PlayerInfoMsg& info = *save.playerinfo;
        info.set_gold(info.gold() - static_cast<std::int64_t>(cost));
        *push.mutable_treasureinfo()->add_items() = strengthened;
        for (const std::int64_t id : eaten) {
            push.mutable_treasureinfo()->add_delete_(id);
        }
        *push.mutable_playerinfo() = info;
        exchange.push("asynInfo", push);
    }
    strengthenTreasureResponse response;
    response.set_errorid(error);
    exchange.answer("strengthenTreasureResponse", response);
}

} // namespace

void addForgeHandlers(HandlerTable& table) {
    table.insert({
        {"strengthenEquipmentRequest",
         {true, onStrengthenEquipment,
          [](Exchange& e) {
              strengthenEquipmentResponse refused;
              refused.set_errorid(kTipNotNow);
              e.answer("strengthenEquipmentResponse", refused);
          }}},
        {"strengthenTreasureRequest",
         {true, onStrengthenTreasure,
          [](Exchange& e) {
              strengthenTreasureResponse refused;
              refused.set_errorid(kTipNotNow);
              e.answer("strengthenTreasureResponse", refused);
          }}},
    });
}

} // namespace loopback
