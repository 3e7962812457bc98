/*
 * Gives rich-text links their label and their action. Both sides start by narrowing the 64-bit
 * link id to a table key: label() then reads the name and colour from the config table of the
 * link's kind, and open() hands the key to an opener registered in iconCardOpeners(). A player's
 * id is the exception: it stays 64 bits wide, has no table row and leads to a server request. The
 * object holds no state of its own, so a link is described by its kind and id alone.
 */
#include "client/utils/icon/CardLinks.h"

#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Console.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/config/GameData.h"

#include <limits>
#include <string>

#include <other.pb.h>

namespace {

constexpr engine::Color3 kItemColor{255, 255, 0};
// A link's cards show at the cards' own default z-orders.
constexpr int kHeroCardZOrder = 15;
constexpr int kEquipCardZOrder = 10;

// Table ids are ints; a link id beyond them names no row.
std::optional<int> rowId(std::int64_t id) {
    // The range is checked before the cast, since a wrapped id could match an unrelated row. With
    // a 32-bit int, 2147483647 passes and 2147483648 gives nullopt.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(id);
}

template <class Table>
std::optional<RichLinkLabel> rowLabel(const Table& table, std::int64_t id,
                                      engine::Color3 (*color)(std::optional<int> quality)) {
    const std::optional<int> key = rowId(id);
    const auto* row = key ? table.find(*key) : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    return RichLinkLabel{toUTF8(row->name), color(row->quality)};
}

// Called in place of an empty std::function, which would throw when called.
void logNoOpener(const char* card) {
    echoInfo(std::string(card) + " has no page maker: nothing is shown");
}

void openHeroCard(int type) {
    const IconCardOpeners& openers = iconCardOpeners();
    if (!openers.heroInfo) {
        logNoOpener("clsHeroInfoPage");
        return;
    }
    // Only the type is set, so the card is a preview even when the player owns that partner.
    openers.heroInfo({.type = type}, kHeroCardZOrder);
}

void openEquipCard(int type, int level, EquipShowType mode) {
    const IconCardOpeners& openers = iconCardOpeners();
    if (!openers.equipInfo) {
        logNoOpener("clsEquipInfoPage");
        return;
    }
    // The target's owned part stays empty, so the card shows the table row at the given level and
    // not a piece of the player's.
    EquipCardTarget target;
    target.type = type;
    target.level = level;
    openers.equipInfo(target, mode, kEquipCardZOrder);
}

} // namespace

std::optional<RichLinkLabel> CardLinks::label(RichLinkKind kind, std::int64_t id) const {
    switch (kind) {
    case RichLinkKind::Hero:
        return rowLabel(g_heroConfig, id, getHeroNameColor);
    case RichLinkKind::Equipment:
        return rowLabel(g_equipDataConfig, id, getEquipNameColor);
    case RichLinkKind::Treasure:
        return rowLabel(g_treasureDataConfig, id, getEquipNameColor);
    case RichLinkKind::Item: {
        // Items skip rowLabel because their colour is fixed and does not come from a quality.
        const std::optional<int> key = rowId(id);
        const ItemRow* row = key ? g_itemDataConfig.find(*key) : nullptr;
        return row != nullptr ? std::optional(RichLinkLabel{toUTF8(row->name), kItemColor}) : std::nullopt;
    }
    case RichLinkKind::Player:
        return std::nullopt;
    }
    return std::nullopt;
}

std::int64_t CardLinks::ownPlayerId() const {
    // Before a player id is known this gives 0, and open() then takes a link to any other id for
    // another player's.
    return g_User.playerid.value_or(0);
}

void CardLinks::open(RichLinkKind kind, std::int64_t id) {
    // A player's id is never narrowed. For the table kinds an empty type makes the tap do nothing.
    const std::optional<int> type = kind == RichLinkKind::Player ? std::nullopt : rowId(id);
    switch (kind) {
    case RichLinkKind::Hero:
        if (type) {
            openHeroCard(*type);
        }
        return;
    case RichLinkKind::Equipment:
        if (type) {
            // Equipment starts at level 1 and treasures at level 0, the same levels clsIconManager
            // gives to rows the player does not own.
            openEquipCard(*type, 1, kShowTypeEquip);
        }
        return;
    case RichLinkKind::Treasure:
        if (type) {
            openEquipCard(*type, 0, kShowTypeTreasure);
        }
        return;
    case RichLinkKind::Item:
        return;
    case RichLinkKind::Player:
        // A link to the player themselves sends nothing. For others the method returns once the
        // request is sent; the reply is not handled here.
        if (id != ownPlayerId()) {
            queryPlayerRequest request;
            request.set_playerid(id);
            sendMsg("queryPlayerRequest", request, "queryPlayerResponse");
        }
        return;
    }
}

void CardLinks::bindTap(ui::Widget& element, RichLinkKind kind, std::int64_t id) {
    // The handler captures the kind and id by value and not this object, so it stays valid when
    // other links are installed. With none installed the tap does nothing.
    addTouchEndEvent(element, [kind, id](ui::Widget&) {
        if (RichLinks* links = richLinks()) {
            links->open(kind, id);
        }
    });
}

void registerCardLinks() {
    setRichLinks(std::make_shared<CardLinks>());
}
