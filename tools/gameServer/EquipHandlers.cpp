// Wearing and taking off equipment and treasures. None of these requests is answered: the
// pieces that changed come back in the record push, as the real server sends them. A partner
// wears one piece of each equipment slot and one treasure of each category (artefact, mount);
// a piece put on takes the place of the one the partner wore there, which comes off, and a
// piece another partner wore moves over.

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include <item.pb.h>
#include <treasure.pb.h>

namespace loopback {

namespace {

// Where a piece is worn: the equipment row's slot, the treasure row's category; 0 for a piece
// that cannot be worn (no row, a treasure of another category).
int placeOf(const EquipMsg& piece) {
    const EquipmentRow* row = g_equipDataConfig.find(piece.type());
    return row != nullptr ? row->slot : 0;
}
int placeOf(const TreasureMsg& treasure) {
    const TreasureRow* row = g_treasureDataConfig.find(treasure.type());
    return row != nullptr && (row->category == VAR_FABAO || row->category == VAR_ZUOQI) ? row->category : 0;
}

template <class Piece>
Piece* findPiece(std::vector<Piece>& pieces, std::int64_t id) {
    const auto found = std::ranges::find_if(pieces, [id](const Piece& piece) { return piece.id() == id; });
    return found != pieces.end() ? &*found : nullptr;
}

void addChanged(asynInfo& push, const EquipMsg& piece) {
    EquipBagMsg& bag = *push.mutable_equipinfo();
    for (EquipMsg& listed : *bag.mutable_items()) {
        if (listed.id() == piece.id()) {
            listed = piece;
            return;
        }
    }
    *bag.add_items() = piece;
}
void addChanged(asynInfo& push, const TreasureMsg& treasure) {
    TreasureBagMsg& bag = *push.mutable_treasureinfo();
    for (TreasureMsg& listed : *bag.mutable_items()) {
        if (listed.id() == treasure.id()) {
            listed = treasure;
            return;
        }
    }
    *bag.add_items() = treasure;
}

template <class Piece>
void putOn(std::vector<Piece>& pieces, Piece& piece, std::int64_t hero, asynInfo& push) {
    const int place = placeOf(piece);
    for (Piece& other : pieces) {
        if (other.id() != piece.id() && other.heroid() == hero && placeOf(other) == place) {
            other.set_heroid(0);
            addChanged(push, other);
        }
    }
    piece.set_heroid(hero);
    addChanged(push, piece);
}

std::string idList(const google::protobuf::RepeatedField<std::int64_t>& ids) {
    std::string text;
    for (const std::int64_t id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

// Every gear request received is kept, in order, as "<name> <ids>[ -> <partner>]" for the
// tests to read, whatever the server makes of it.
template <class Request>
void keepRequest(Exchange& exchange, std::string_view name, const Request& request) {
    std::string line(name);
    if constexpr (requires { request.id(0); }) {
        line += " " + idList(request.id());
    } else {
        line += " " + std::to_string(request.id());
    }
    if constexpr (requires { request.heroid(); }) {
        line += " -> " + std::to_string(request.heroid());
    }
    exchange.state.gearRequests.push_back(std::move(line));
}

// The change is all or nothing: a request naming a piece or a partner the save does not hold
// changes nothing, and the log says why (nothing is answered, so the client waits for nothing).
void refuseGear(std::string_view name, const std::string& why) {
    note(std::string(name) + ": refused, " + why);
}

template <class Piece>
std::vector<Piece>& piecesOf(PlayerSave& save) {
    if constexpr (std::is_same_v<Piece, EquipMsg>) {
        return save.equipments;
    } else {
        return save.treasures;
    }
}

template <class Piece>
void wear(Exchange& exchange, std::string_view name, const std::vector<std::int64_t>& ids,
          std::int64_t hero) {
    PlayerSave& save = exchange.state.save;
    if (findHero(save, hero) == nullptr) {
        refuseGear(name, "no partner " + std::to_string(hero));
        return;
    }
    std::vector<Piece>& pieces = piecesOf<Piece>(save);
    for (const std::int64_t id : ids) {
        const Piece* piece = findPiece(pieces, id);
        if (piece == nullptr || placeOf(*piece) == 0) {
            refuseGear(name, "no piece " + std::to_string(id) + " to wear");
            return;
        }
    }
    asynInfo push;
    for (const std::int64_t id : ids) {
        if (Piece* piece = findPiece(pieces, id)) {
            putOn(pieces, *piece, hero, push);
        }
    }
    exchange.push("asynInfo", push);
}

template <class Piece>
void takeOff(Exchange& exchange, std::string_view name, std::int64_t id) {
    Piece* piece = findPiece(piecesOf<Piece>(exchange.state.save), id);
    if (piece == nullptr) {
        refuseGear(name, "no piece " + std::to_string(id));
        return;
    }
    if (piece->heroid() == 0) {
        return;
    }
    piece->set_heroid(0);
    asynInfo push;
    addChanged(push, *piece);
    exchange.push("asynInfo", push);
}

void onEquip(Exchange& exchange) {
    msgEquip request;
    if (!exchange.decode(request)) {
        return;
    }
    keepRequest(exchange, "msgEquip", request);
    wear<EquipMsg>(exchange, "msgEquip", {request.id().begin(), request.id().end()}, request.heroid());
}

void onTreasureEquip(Exchange& exchange) {
    treasureEquip request;
    if (!exchange.decode(request)) {
        return;
    }
    keepRequest(exchange, "treasureEquip", request);
    wear<TreasureMsg>(exchange, "treasureEquip", {request.id()}, request.heroid());
}

void onUnEquip(Exchange& exchange) {
    msgUnEquip request;
    if (!exchange.decode(request)) {
        return;
    }
    keepRequest(exchange, "msgUnEquip", request);
    takeOff<EquipMsg>(exchange, "msgUnEquip", request.id());
}

void onTreasureUnEquip(Exchange& exchange) {
    treasureUnEquip request;
    if (!exchange.decode(request)) {
        return;
    }
    keepRequest(exchange, "treasureUnEquip", request);
    takeOff<TreasureMsg>(exchange, "treasureUnEquip", request.id());
}

} // namespace

void addEquipHandlers(HandlerTable& table) {
    table.insert({
        {"msgEquip", {true, onEquip}},
        {"treasureEquip", {true, onTreasureEquip}},
        {"msgUnEquip", {true, onUnEquip}},
        {"treasureUnEquip", {true, onTreasureUnEquip}},
    });
}

} // namespace loopback
