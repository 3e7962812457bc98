/*
 * Makes finished icons from table rows, owned pieces and loot entries. create() picks an init
 * method by kind; these methods draw the row through initIcon() and then add the touch, in that
 * order, because the touch needs the picture. The evolve kind stands apart: create() leaves it
 * empty and initIconEvole() fills it from a requirement and what the player owns. The functions at
 * the end choose a kind from a loot type and go through create() as well.
 */
#include "client/utils/icon/IconManager.h"

#include "CH/ch_common/NumberText.h"
#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"

#include <cmath>

namespace {

constexpr double kEvolveScale = 0.9;
constexpr const char* kShortColour = "#FFFF0000";
constexpr const char* kEnoughColour = "#FFFFFFFF";

// The fragment's category when the row is an item that makes something (a `value`).
std::optional<Enum_ItemCategory> fragmentCategory(const IconRow& row) {
    const ItemRow* item = rowAs<ItemRow>(row);
    // An item with value 0 makes nothing, so it gets no fragment mark whatever its category.
    if (item == nullptr || item->value == 0) {
        return std::nullopt;
    }
    const auto category = static_cast<Enum_ItemCategory>(item->category);
    if (category == Enum_ItemCategory::Hero_Fragment || category == Enum_ItemCategory::Equip_Fragment ||
        category == Enum_ItemCategory::Treasure_Fragment) {
        return category;
    }
    return std::nullopt;
}

// The table id of what the item makes; the caller decides whether to read it as a partner, a piece
// of equipment or a treasure.
int makes(const ItemRow& item) {
    return static_cast<int>(item.value);
}

// Above 10000 an amount is written in ten-thousands and "w".
std::string evolveAmount(double amount) {
    // Rounds down, and 10000 itself is still written in full: 10001 becomes "1w" and 25999 becomes
    // "2w".
    return amount > 10000 ? numberText(std::floor(amount / 10000)) + "w" : numberText(amount);
}

// One requirement made ready to draw: the row to picture, the amount owned and the kind of its
// tooltip box.
struct EvolveCost {
    IconRow row;
    double have = 0;
    MsgBoxKind kind = kTypeMsgItem;
    // Items and partners show have / need, currencies the need alone.
    bool showsHave = true;
};

std::optional<EvolveCost> evolveCost(InstanceId partnerId, const LootTriple& requirement) {
    switch (requirement.type) {
    case Enum_LootType::Item:
        return EvolveCost{iconRow(g_itemDataConfig.find(requirement.id)),
                          static_cast<double>(clsIcon::getItemCount(requirement.id))};
    case Enum_LootType::Hero: {
        double spare = 0;
        // The partner being evolved and trained partners never count.
        for (const OwnedHero* hero : g_User.herosArray.value_or(std::vector<const OwnedHero*>{})) {
            // Say partner 7 of type 3 evolves and the player's others of type 3 are at levels 1, 1
            // and 5: the result is 2. Without a partner list it is 0.
            if (hero->type == requirement.id && hero->id != partnerId && hero->level <= 1) {
                ++spare;
            }
        }
        return EvolveCost{iconRow(g_heroConfig.find(requirement.id)), spare, kTypeMsgHero};
    }
    case Enum_LootType::Gem:
        return EvolveCost{lootRow(Enum_LootType::Gem, 0), static_cast<double>(g_User.gem.value_or(0)),
                          kTypeMsgItem, false};
    case Enum_LootType::Gold:
        return EvolveCost{lootRow(Enum_LootType::Gold, 0), static_cast<double>(g_User.gold.value_or(0)),
                          kTypeMsgItem, false};
    // Other loot types have no cost to show, and initIconEvole() then draws nothing.
    default:
        return std::nullopt;
    }
}

} // namespace

std::shared_ptr<clsIconManager> clsIconManager::create(IconKind kind, const IconRow& row,
                                                       std::optional<double> count) {
    auto manager = std::make_shared<clsIconManager>();
    switch (kind) {
    case kIconTypeNormal:
        manager->initIcon(row, count);
        // Has to follow initIcon(), since there is no picture to switch off before it.
        manager->setIconNoTouch(false);
        break;
    case kIconTypeHeroTouch:
        manager->initHeroTouch(row, count);
        break;
    case kIconTypeEquipTouch:
        manager->initEquipTouch(row, count);
        break;
    case kIconTypeMsgTouchItem:
        manager->initMsgTouchItem(row, count);
        break;
    case kIconTypeMsgTouchHero:
        manager->initMsgTouchHero(row, count);
        break;
    case kIconTypeMsgTouchHeroCollection:
        manager->initMsgTouchHeroCollection(row, count);
        break;
    // The row and count are not used for this kind. The caller goes on with initIconEvole(), which
    // needs the partner's id and the requirement.
    case kIconTypeEvolve:
        break;
    case kIconTypeTreasureTouch:
        manager->initTreasureTouch(row, count);
        break;
    }
    return manager;
}

clsIconManager::clsIconManager() : ui::Widget(ui::WidgetKind::Panel) {
    setName("clsIconManager");
    setAnchorPoint({0, 0});
}

clsIcon& clsIconManager::heldIcon() {
    // Lets the setters below run before a row is drawn. The glow and the card z-order set that way
    // stay when initIcon() fills the icon later.
    if (!icon) {
        icon = clsIcon::create();
        addChild(icon);
    }
    return *icon;
}

void clsIconManager::initIcon(const IconRow& row, std::optional<double> count) {
    clsIcon& shown = heldIcon();
    // Comes before the setters because they ignore a missing job or count and would leave the
    // previous row's marks in view.
    shown.clearRowMarks();
    shown.setIcon(rowIcon(row));
    shown.setCircle(row);
    shown.setJobIcon(rowJob(row));
    shown.setNormalCount(count);
    setContentSize(shown.contentSize());
    const std::optional<Enum_ItemCategory> fragment = fragmentCategory(row);
    const ItemRow* item = rowAs<ItemRow>(row);
    // A partner fragment wears the badge of the partner it makes: an item with value 12 shows the
    // job of partner 12. If the table has no such partner, the badge stays as set above.
    if (fragment == Enum_ItemCategory::Hero_Fragment && item != nullptr) {
        if (const HeroRow* partner = g_heroConfig.find(makes(*item))) {
            shown.setJobIcon(partner->job);
        }
    }
    if (fragment) {
        shown.setFragmentIcon();
    }
}

void clsIconManager::initHeroTouch(const IconRow& row, std::optional<double> count) {
    initIcon(row, count);
    const HeroRow* partner = rowAs<HeroRow>(row);
    // An item stands for the partner it makes. If none is found the icon is still drawn, but no
    // partner card is bound to it.
    if (const ItemRow* item = rowAs<ItemRow>(row)) {
        partner = g_heroConfig.find(makes(*item));
    }
    if (partner != nullptr) {
        icon->setHeroTouch(*partner);
    }
}

void clsIconManager::initEquipTouch(const IconRow& row, std::optional<double> count) {
    IconRow picture = row;
    EquipCardTarget target;
    // For an owned piece the icon is drawn from its table row, while the card gets a copy of the
    // piece at its own level. If the table lacks the row, the owned entry itself is drawn.
    if (const OwnedEquipment* owned = rowAs<OwnedEquipment>(row)) {
        if (const EquipmentRow* equipment = g_equipDataConfig.find(owned->type)) {
            picture = equipment;
        }
        target = {owned->type, owned->lev, *owned};
    } else if (const ItemRow* fragment = rowAs<ItemRow>(row)) {
        // A fragment shows the equipment it makes, at level 1 like a plain table row.
        target = {makes(*fragment), 1, {}};
    } else if (const EquipmentRow* equipment = rowAs<EquipmentRow>(row)) {
        target = {equipment->id, 1, {}};
    }
    initIcon(picture, count);
    icon->setEquipTouch(std::move(target), kShowTypeEquip);
}

void clsIconManager::initTreasureTouch(const IconRow& row, std::optional<double> count) {
    IconRow picture = row;
    EquipCardTarget target;
    if (const OwnedTreasure* owned = rowAs<OwnedTreasure>(row)) {
        if (const TreasureRow* treasure = g_treasureDataConfig.find(owned->type)) {
            picture = treasure;
        }
        target = {owned->type, owned->level, *owned};
    } else if (const ItemRow* fragment = rowAs<ItemRow>(row)) {
        // An item that makes nothing is looked up by its own id: value 7 gives treasure 7, while
        // item 30 with value 0 gives treasure 30.
        target = {fragment->value != 0 ? makes(*fragment) : fragment->id, 0, {}};
    } else if (const TreasureRow* treasure = rowAs<TreasureRow>(row)) {
        target = {treasure->id, 0, {}};
    }
    initIcon(picture, count);
    icon->setEquipTouch(std::move(target), kShowTypeTreasure);
}

void clsIconManager::initMsgTouchItem(const IconRow& row, std::optional<double> count) {
    initIcon(row, count);
    // The box gets the row as passed in, so a fragment's tooltip is about the fragment itself.
    icon->setMsgBoxTouch(row, kTypeMsgItem);
}

void clsIconManager::initMsgTouchHero(const IconRow& row, std::optional<double> count) {
    initIcon(row, count);
    icon->setMsgBoxTouch(row, kTypeMsgHero);
}

void clsIconManager::initMsgTouchHeroCollection(const IconRow& row, std::optional<double> count) {
    initIcon(row, count);
    icon->setMsgBoxTouch(row, kTypeMsgHeroCollection);
    // Greys the icon with the default colour. It comes last because only parts that already exist
    // are tinted; the count keeps its colour.
    icon->setIconColor();
}

void clsIconManager::initIconEvole(InstanceId partnerId, const std::optional<LootTriple>& requirement) {
    // With nothing required the method returns early and leaves an icon already shown in place.
    if (!requirement || requirement->id == 0 || requirement->count == 0) {
        return;
    }
    const std::optional<EvolveCost> cost = evolveCost(partnerId, *requirement);
    if (!cost) {
        return;
    }
    // The old icon is replaced, not refilled, so the rich count is a first text each time and gets
    // the larger font.
    if (icon) {
        icon->removeFromParent();
    }
    icon = clsIcon::create();
    icon->setIcon(rowIcon(cost->row));
    icon->setCircle(cost->row);
    icon->setScale(kEvolveScale);
    icon->setMsgBoxTouch(cost->row, cost->kind);

    const double need = requirement->count;
    // Having exactly the amount needed counts as enough.
    const std::string colour = cost->have < need ? kShortColour : kEnoughColour;
    const std::string markup =
        cost->showsHave ? colour + evolveAmount(cost->have) + kEnoughColour + "/" + evolveAmount(need)
                        : colour + evolveAmount(need);
    icon->setRichCount(markup, icon->pictureSize());
    addChild(icon);
}

void clsIconManager::setIconCallback(std::function<void(ui::Widget& picture)> callback) {
    clsIcon& shown = heldIcon();
    shown.setIconCallback(std::move(callback));
    // Turns touches back on for an icon of the normal kind, which create() had made untouchable.
    shown.setIconNoTouch(true);
}

void clsIconManager::setIconNoTouch(bool touchEnabled) {
    heldIcon().setIconNoTouch(touchEnabled);
}

void clsIconManager::setIconColor(engine::Color3 color) {
    heldIcon().setIconColor(color);
}

void clsIconManager::setCircleCustom(std::string_view framePath) {
    heldIcon().setCircleCustom(framePath);
}

void clsIconManager::setEffect() {
    heldIcon().setEffect();
}

void clsIconManager::setInfoZorder(int zOrder) {
    // Also works after create(), as the tap handlers read the z-order only when tapped.
    heldIcon().setInfoZorder(zOrder);
}

IconKind awardIconKind(Enum_LootType type, bool treasureAsItem) {
    switch (type) {
    case Enum_LootType::Equipment:
        return kIconTypeEquipTouch;
    case Enum_LootType::Hero:
        return kIconTypeHeroTouch;
    case Enum_LootType::Treasure:
        // With treasureAsItem set, a treasure shows the hold tooltip instead of opening its card
        // on a tap.
        return treasureAsItem ? kIconTypeMsgTouchItem : kIconTypeTreasureTouch;
    default:
        return kIconTypeMsgTouchItem;
    }
}

std::shared_ptr<clsIconManager> getItemIcon(IconKind kind, Enum_LootType type, int id,
                                            std::optional<double> count) {
    // The id is looked up in the table of the loot type; without a count the icon shows no number.
    return clsIconManager::create(kind, lootRow(type, id), count);
}

std::shared_ptr<clsIconManager> alertLootIcon(Enum_LootType type, int id) {
    // Above the alert (111).
    constexpr int kCardZOrder = 115;
    // The tooltip is the fallback, used for currencies, for ordinary items and for an item id the
    // table does not know.
    IconKind kind = kIconTypeMsgTouchItem;
    switch (type) {
    case Enum_LootType::Hero:
        kind = kIconTypeHeroTouch;
        break;
    case Enum_LootType::Equipment:
        kind = kIconTypeEquipTouch;
        break;
    case Enum_LootType::Treasure:
        kind = kIconTypeTreasureTouch;
        break;
    case Enum_LootType::Item:
        // Unlike awardIconKind(), this looks into the item's category, so a fragment opens the
        // card of what it makes.
        if (const ItemRow* item = g_itemDataConfig.find(id)) {
            switch (static_cast<Enum_ItemCategory>(item->category)) {
            case Enum_ItemCategory::Hero_Fragment:
                kind = kIconTypeHeroTouch;
                break;
            case Enum_ItemCategory::Equip_Fragment:
                kind = kIconTypeEquipTouch;
                break;
            case Enum_ItemCategory::Treasure_Fragment:
                kind = kIconTypeTreasureTouch;
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    auto icon = getItemIcon(kind, type, id);
    icon->setInfoZorder(kCardZOrder);
    return icon;
}
