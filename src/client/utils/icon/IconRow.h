#pragma once

// What an icon shows: a row of the partner, equipment, treasure or item table, a currency row,
// or a piece or treasure the player owns. The helpers read the members a row has and answer
// nothing for those it lacks.

#include "client/units/MsgBox.h"
#include "client/user/UserEntries.h"
#include "client/utils/game/CurrencyConfig.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Enums.h"

#include <optional>
#include <string>
#include <variant>

using IconRow = std::variant<std::monostate, const HeroRow*, const EquipmentRow*, const TreasureRow*,
                             const ItemRow*, const CurrencyRow*, const OwnedEquipment*, const OwnedTreasure*>;

// A row, or the empty row for nullptr.
template <class Row>
IconRow iconRow(const Row* row) {
    return row != nullptr ? IconRow{row} : IconRow{};
}

// The row of a loot: the table row of the id for items, equipment, partners and treasures, the
// currency row of the loot type for currencies (the id is not used); empty for the loot types
// without a row (Destiny, Loot, Contribution) and for ids without one.
IconRow lootRow(Enum_LootType type, int id);

template <class Row>
const Row* rowAs(const IconRow& row) {
    const Row* const* held = std::get_if<const Row*>(&row);
    return held != nullptr ? *held : nullptr;
}

// The picture path; empty for none.
std::string rowIcon(const IconRow& row);
// A partner's job; nothing for other rows.
std::optional<int> rowJob(const IconRow& row);
// The quality frame's tier, 0 (white) to 5: fragments of partners and equipment by what they
// make, ordinary items 0, partners by their quality, anything else by the 22-step scale.
int iconTier(const IconRow& row);
// The tooltip box's record of the row (texts of the tables are GBK, the currencies' UTF-8).
MsgBoxRecord msgBoxRecordOf(const IconRow& row);
