/*
 * Runs an item list on a scene and feeds it through the global player record, which is reset
 * before and after each test. own replaces the map and array that belong to the show type, then
 * sets the type and page so that the list reads them.
 */
#include "ItemBagFixture.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Scene.h"

namespace test {

void ItemBagTest::SetUp() {
    bed.startProgram();
    resetUser();
    auto scene = std::make_shared<engine::Scene>();
    bag = clsItemBag::create({620, 800});
    scene->addChild(bag, 0, kBagTag);
    bed.run(scene);
}

void ItemBagTest::TearDown() {
    resetUser();
}

void ItemBagTest::own(int showType, const std::vector<OwnedItem>& stacks) {
    // std::tie yields references, so map and array are the player's own containers and not copies.
    auto [map, array] =
        showType == kItemBagShowTypeHeroChip        ? std::tie(g_User.heroChips, g_User.heroChipsArray)
        : showType == kItemBagShowTypeEquipmentChip ? std::tie(g_User.equipChips, g_User.equipChipsArray)
        : showType == kItemBagShowTypeTreasureChip
            ? std::tie(g_User.treasuredChips, g_User.treasuredChipsArray)
            : std::tie(g_User.items, g_User.itemsArray);
    map.clear();
    array.clear();
    for (const OwnedItem& stack : stacks) {
        map[stack.id] = stack;
        // The array points into the map, so the map must not be cleared while the array is in use.
        array.push_back(&map[stack.id]);
    }
    bag->setShowType(showType, true);
    bag->setPage(1);
    bed.advance(1); // the rows' entry
}

std::string ItemBagTest::rowPath(int row, const std::string& widget) {
    return std::to_string(kBagTag) + "/pnl_bag/slv_container/btn_item" + std::to_string(row) + "/pnl_item/" +
           widget;
}

int usableItem() {
    for (const ItemRow& row : g_itemDataConfig) {
        if ((row.flags & VAR_MASK_CANUSE) != 0 &&
            row.category == static_cast<int>(Enum_ItemCategory::Normal) && (row.id < 5101 || row.id > 5313)) {
            return row.id;
        }
    }
    // ADD_FAILURE marks the test failed but lets it run on, so a value must still be returned.
    ADD_FAILURE() << "no usable item";
    return 0;
}

} // namespace test
