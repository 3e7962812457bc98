/*
 * Turns a loot into the row its icon is drawn from, and reads the picture, job, frame tier and
 * tooltip texts out of whichever row type the variant holds. lootRow picks the row; the other
 * functions take it without changing it, so they can be called in any order. A row that lacks the
 * wanted member gives an empty answer or tier 0, which spares callers a check of the row type. The
 * tables behind the rows are only read here.
 */
#include "client/utils/icon/IconRow.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

namespace {

// Joins several lambdas into one visitor for std::visit. Where a lambda names the held type
// exactly, overload resolution prefers it to the `const auto*` one, so the generic lambda gets
// just the row types not named beside it. A row type added to IconRow lands there too, and must
// then have the members that lambda reads.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// The 22-step quality scale of equipment, treasures and items, up to the purple frame.
int scaleTier(int quality) {
    // Qualities 5 to 10 share one tier, 11 to 16 the next and 17 to 22 the last. Both 4 and 23
    // give 0, so a value off the scale falls back to the white frame.
    if (quality <= 4 || quality > 22) {
        return 0;
    }
    if (quality <= 10) {
        return VAR_QUALITY_LV;
    }
    return quality <= 16 ? VAR_QUALITY_LAN : VAR_QUALITY_ZI;
}

// An empty table text becomes no value, so the tooltip record can tell an absent text from a
// present one.
std::optional<std::string> given(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

} // namespace

IconRow lootRow(Enum_LootType type, int id) {
    switch (type) {
    case Enum_LootType::Item:
        return iconRow(g_itemDataConfig.find(id));
    case Enum_LootType::Equipment:
        return iconRow(g_equipDataConfig.find(id));
    case Enum_LootType::Hero:
        return iconRow(g_heroConfig.find(id));
    case Enum_LootType::Treasure:
        return iconRow(g_treasureDataConfig.find(id));
    case Enum_LootType::Soul:
    case Enum_LootType::Gold:
    case Enum_LootType::Gem:
    case Enum_LootType::Prestige:
    case Enum_LootType::Exp:
    case Enum_LootType::Rock: {
        // The loot type itself is the key. A currency without an entry gives the empty row, since
        // the end iterator must not be dereferenced.
        const auto currency = VAR_CURRENCY_CONFIG.find(type);
        return currency != VAR_CURRENCY_CONFIG.end() ? IconRow{&currency->second} : IconRow{};
    }
    default:
        return {};
    }
}

// The owned pieces are named so that the generic lambda, which reads `icon`, does not take them;
// they answer with an empty path, as the empty row does.
std::string rowIcon(const IconRow& row) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](const CurrencyRow* currency) { return std::string(currency->icon); },
                          [](const OwnedEquipment*) { return std::string(); },
                          [](const OwnedTreasure*) { return std::string(); },
                          [](const auto* tableRow) { return tableRow->icon; },
                      },
                      row);
}

std::optional<int> rowJob(const IconRow& row) {
    if (const HeroRow* hero = rowAs<HeroRow>(row)) {
        return hero->job;
    }
    return std::nullopt;
}

// Fragments are settled first, by looking up what they make; whatever is left over is judged by
// its own row in the visit at the end.
int iconTier(const IconRow& row) {
    const ItemRow* item = rowAs<ItemRow>(row);
    // Ordinary items keep the white frame whatever their quality (a pill's value is its exp).
    if (item != nullptr && static_cast<Enum_ItemCategory>(item->category) == Enum_ItemCategory::Normal) {
        return 0;
    }
    if (item != nullptr && item->value != 0) {
        const int makes = static_cast<int>(item->value);
        switch (static_cast<Enum_ItemCategory>(item->category)) {
        // For a fragment, `value` is the id of the partner or equipment it makes. The found row
        // goes through iconTier again, one level deep because it is no item. A fragment whose id
        // has no row leaves the switch and is framed by its own quality.
        case Enum_ItemCategory::Hero_Fragment:
            if (const HeroRow* hero = g_heroConfig.find(makes)) {
                return iconTier(hero);
            }
            break;
        case Enum_ItemCategory::Equip_Fragment:
            if (const EquipmentRow* equipment = g_equipDataConfig.find(makes)) {
                return iconTier(equipment);
            }
            break;
        default:
            break;
        }
    }
    return std::visit(Overloaded{
                          [](std::monostate) { return 0; },
                          [](const CurrencyRow*) { return 0; },
                          [](const OwnedEquipment*) { return 0; },
                          [](const OwnedTreasure*) { return 0; },
                          [](const HeroRow* hero) { return hero->quality; },
                          [](const auto* tableRow) { return scaleTier(tableRow->quality); },
                      },
                      row);
}

MsgBoxRecord msgBoxRecordOf(const IconRow& row) {
    return std::visit(Overloaded{
                          [](std::monostate) { return MsgBoxRecord{}; },
                          [](const OwnedEquipment*) { return MsgBoxRecord{}; },
                          [](const OwnedTreasure*) { return MsgBoxRecord{}; },
                          [](const CurrencyRow* currency) {
                              return MsgBoxRecord{std::string(currency->name),
                                                  std::string(currency->describe),
                                                  std::string(currency->source), std::string(currency->icon),
                                                  currency->isNoUTF8};
                          },
                          [](const HeroRow* hero) {
                              return MsgBoxRecord{hero->name, given(hero->describe), given(hero->source),
                                                  given(hero->icon), false};
                          },
                          [](const auto* tableRow) {
                              // Equipment, treasure and item rows leave the source out; partners
                              // and currencies fill it.
                              return MsgBoxRecord{tableRow->name, given(tableRow->describe), std::nullopt,
                                                  given(tableRow->icon), false};
                          },
                      },
                      row);
}
