/*
 * Lists one of four stack arrays of g_User and lets the player use or combine what is listed.
 * setShowType copies the chosen array's pointers into content, updateItem turns one listed stack
 * into name, count, buttons and icon through its config row, and bindControls ties the buttons to
 * requests that carry the stack's instance id. The stacks themselves stay with the player record,
 * so content has to be rebuilt, as refreshContent does, when the record's arrays change. What a
 * row shows follows the item's category, while the request behind btn_hecheng follows the show
 * type.
 */
#include "client/units/equipbag/ItemBag.h"

#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/IconManager.h"
#include "common/base/Convert.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <tuple>

#include <item.pb.h>

namespace {

constexpr const char* kRowControls[] = {"btn_use",    "img_count",     "img_sell", "btn_hecheng",
                                        "chb_xuanze", "img_notenough", "lba_num",  "lbt_describe"};

// The chests open with the key whose id is ten lower; the potions never ask for attention.
constexpr int kChests[] = {5311, 5312, 5313};
constexpr int kChestKeyOffset = 10;
constexpr int kQuietItems[] = {5101, 5102, 5107, 5108};

// The chip's item row names its treasure in the value field, which is converted to an id for the
// second lookup. If either row is missing the quality is 0, which places the chip behind those of
// positive quality.
int treasureQuality(const OwnedItem& stack) {
    const ItemRow* item = g_itemDataConfig.find(stack.type);
    const TreasureRow* treasure =
        item != nullptr ? g_treasureDataConfig.find(static_cast<int>(toint(item->value))) : nullptr;
    return treasure != nullptr ? treasure->quality : 0;
}

// Quality descending, then count descending, then instance id.
void sortTreasureChips(std::vector<const OwnedItem*>& chips) {
    std::sort(chips.begin(), chips.end(), [](const OwnedItem* a, const OwnedItem* b) {
        // Negating quality and count turns the ascending tuple comparison into a descending one.
        // Quality 4 with count 2 gives (-4, -2) and comes before quality 3 with count 9, (-3, -9).
        // std::sort does not keep equal elements in order, so the id settles ties and keeps the
        // list steady between refreshes.
        return std::tuple(-treasureQuality(*a), -a->count, a->id) <
               std::tuple(-treasureQuality(*b), -b->count, b->id);
    });
}

const std::vector<const OwnedItem*>* arrayOf(int showType) {
    switch (showType) {
    case kItemBagShowTypeNormal:
        return &g_User.itemsArray;
    case kItemBagShowTypeHeroChip:
        return &g_User.heroChipsArray;
    case kItemBagShowTypeEquipmentChip:
        return &g_User.equipChipsArray;
    case kItemBagShowTypeTreasureChip:
        return &g_User.treasuredChipsArray;
    default:
        return nullptr;
    }
}

// A stack with a count of zero does not count as held, and fragments are not searched.
bool holds(int itemType) {
    return std::any_of(g_User.itemsArray.begin(), g_User.itemsArray.end(),
                       [&](const OwnedItem* stack) { return stack->type == itemType && stack->count > 0; });
}

bool wantsAttention(int itemType) {
    if (std::find(std::begin(kChests), std::end(kChests), itemType) != std::end(kChests)) {
        // Chest 5311 asks for item 5301, 5312 for 5302 and 5313 for 5303, so a chest is marked
        // only while its key is in stock.
        return holds(itemType - kChestKeyOffset);
    }
    // Anything not named in either list gets the mark; a new item that should stay quiet has to be
    // added to kQuietItems.
    return std::find(std::begin(kQuietItems), std::end(kQuietItems), itemType) == std::end(kQuietItems);
}

// What a fragment makes: how many it takes (0 for treasures) and the name's colour.
struct FragmentTarget {
    int need = 0;
    engine::Color3 color;
};

// An empty result means the item is no fragment, and updateItem picks its branch by that. For
// fragments, value holds the id of the hero, equipment or treasure, and the category says which
// table to search.
std::optional<FragmentTarget> fragmentTarget(const ItemRow& row) {
    const int target = static_cast<int>(toint(row.value));
    switch (static_cast<Enum_ItemCategory>(row.category)) {
    case Enum_ItemCategory::Hero_Fragment: {
        const HeroRow* hero = g_heroConfig.find(target);
        return FragmentTarget{hero ? hero->fragmentCount : 0,
                              getHeroNameColor(hero ? std::optional(hero->quality) : std::nullopt)};
    }
    case Enum_ItemCategory::Equip_Fragment: {
        const EquipmentRow* piece = g_equipDataConfig.find(target);
        return FragmentTarget{piece ? piece->fragmentCount : 0,
                              getEquipNameColor(piece ? std::optional(piece->quality) : std::nullopt)};
    }
    case Enum_ItemCategory::Treasure_Fragment: {
        const TreasureRow* treasure = g_treasureDataConfig.find(target);
        return FragmentTarget{0,
                              getEquipNameColor(treasure ? std::optional(treasure->quality) : std::nullopt)};
    }
    default:
        return std::nullopt;
    }
}

IconKind iconKind(const ItemRow& row) {
    switch (static_cast<Enum_ItemCategory>(row.category)) {
    case Enum_ItemCategory::Hero_Fragment:
        return kIconTypeHeroTouch;
    case Enum_ItemCategory::Equip_Fragment:
        return kIconTypeEquipTouch;
    case Enum_ItemCategory::Treasure_Fragment:
        return kIconTypeTreasureTouch;
    default:
        return kIconTypeNormal;
    }
}

void showUseReminder(engine::Node* root, bool shown) {
    engine::Node* button = getwidget(root, "btn_use");
    if (button == nullptr) {
        return;
    }
    // Taken off first in either case: otherwise refills would pile up markers, and a row reused
    // for a quiet item would keep the old one.
    button->removeChildByTag(kRemindImgTag);
    if (shown) {
        const engine::Size size = button->contentSize();
        // Dividing by 1.1 puts the mark just inside the far corner: on a button of 110 by 44 it
        // lands at 100, 40.
        addRemindImg(button, engine::Vec2{size.width / 1.1, size.height / 1.1});
    }
}

} // namespace

std::shared_ptr<clsItemBag> clsItemBag::create(engine::Size viewSize) {
    auto bag = std::make_shared<clsItemBag>();
    if (bag->initBase(viewSize)) {
        bag->initWithFile(std::string(kRowLayout));
    }
    bag->setPage(1);
    // bagShowType_ starts at 0, so this first call counts as a change and fills content without
    // force.
    bag->setShowType(kItemBagShowTypeNormal);
    return bag;
}

void clsItemBag::setShowType(int showType, bool force) {
    if (showType == bagShowType_ && !force) {
        return;
    }
    bagShowType_ = showType;
    // Has to come before the copy below, because content takes the order it finds in the array.
    if (showType == kItemBagShowTypeTreasureChip) {
        sortTreasureChips(g_User.treasuredChipsArray);
    }
    const std::vector<const OwnedItem*>* array = arrayOf(showType);
    // Copies the pointers, not the stacks. An unknown show type empties the list.
    content = array != nullptr ? *array : std::vector<const OwnedItem*>{};
}

void clsItemBag::updateItem(BagRow& row) {
    const OwnedItem* const* entry = info(row);
    if (entry == nullptr) {
        return;
    }
    // info points at the list's element, which is itself a pointer to the stack, hence the two
    // dereferences.
    const OwnedItem& stack = **entry;
    engine::Node* root = row.content();
    // Hiding everything before the config lookup lets each branch below switch on just what it
    // needs, and leaves a row without config blank.
    for (const char* control : kRowControls) {
        setWidgetVisible(root, control, false);
    }
    engine::Node* panel = getwidget(root, "pnl_icon");
    // The icon is built anew on each fill, since its kind depends on the item's category; dropping
    // the old one here also covers the early return below.
    if (panel != nullptr) {
        panel->removeAllChildren();
    }
    const ItemRow* item = g_itemDataConfig.find(stack.type);
    if (item == nullptr) {
        // Nothing of the entry the row showed before may stay.
        setLabelText(root, {"img_nameBack", "lbf_name"}, "", false);
        host::logLine("item list: item " + std::to_string(stack.type) + " (instance " +
                      std::to_string(stack.id) + ") has no row, its row left empty");
        return;
    }
    setLabelText(root, {"img_nameBack", "lbf_name"}, item->name);

    // Stays empty for fragments, whose count goes to lbf_count; other items get theirs on the
    // icon.
    std::optional<double> iconCount;
    if (const std::optional<FragmentTarget> target = fragmentTarget(*item)) {
        const bool treasure = item->category == static_cast<int>(Enum_ItemCategory::Treasure_Fragment);
        setWidgetColor(root, {"img_nameBack", "lbf_name"}, target->color);
        setWidgetVisible(root, "img_count", true);
        // With 12 held and 30 needed this reads "12/30"; a treasure fragment shows just "12", as
        // its need is not known here.
        setLabelText(root, {"img_count", "lbf_count"},
                     treasure ? std::to_string(stack.count)
                              : std::to_string(stack.count) + "/" + std::to_string(target->need),
                     false);
        // This and the next line are exact opposites for hero and equipment fragments: 30 of 30
        // offers the combine button, 29 of 30 the shortage picture. Treasure fragments get
        // neither.
        setWidgetVisible(root, "btn_hecheng", !treasure && target->need <= stack.count);
        setWidgetVisible(root, "img_notenough", !treasure && stack.count < target->need);
        // The row may have shown a marked item before, so the marker is cleared even though
        // btn_use is hidden.
        showUseReminder(root, false);
    } else {
        setWidgetVisible(root, "btn_use", (item->flags & VAR_MASK_CANUSE) != 0);
        showUseReminder(root, wantsAttention(item->id));
        setWidgetVisible(root, "lbt_describe", true);
        setLabelText(root, "lbt_describe", item->describe);
        iconCount = stack.count;
    }
    if (panel != nullptr) {
        auto icon = clsIconManager::create(iconKind(*item), iconRow(item), iconCount);
        icon->setScale(kIconScale);
        icon->setPosition({panel->contentSize().width / 2, panel->contentSize().height / 2});
        panel->addChild(icon);
    }
    bindControls(row, stack);
}

// A use or combine waits for its answer; sendMsg sends nothing while it is awaited.
void clsItemBag::bindControls(BagRow& row, const OwnedItem& stack) const {
    // The handlers keep the id instead of the stack, whose pointer may no longer be valid by the
    // time of the tap.
    const InstanceId id = stack.id;
    row.bindButton("btn_use", [id](ui::Widget&) {
        msgUseItem use;
        use.set_id(id);
        sendMsg("msgUseItem", use, "msgUseItemResponse");
    });
    // Hero and equipment fragments are combined through different requests, chosen by the list
    // shown when the row is filled. The treasure list binds none, since its fragments do not show
    // btn_hecheng.
    if (bagShowType_ == kItemBagShowTypeHeroChip) {
        row.bindButton("btn_hecheng", [id](ui::Widget&) {
            heroFragmentRequest request;
            request.set_itemid(id);
            sendMsg("heroFragmentRequest", request, "heroFramgentResponse");
        });
    } else if (bagShowType_ == kItemBagShowTypeEquipmentChip) {
        row.bindButton("btn_hecheng", [id](ui::Widget&) {
            equipFragmentRequest request;
            request.set_itemid(id);
            sendMsg("equipFragmentRequest", request, "equipFramgentResponse");
        });
    }
}
