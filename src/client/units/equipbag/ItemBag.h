#pragma once

// The list of the player's items or of the fragments of partners, equipment or treasures,
// straight from the player record's arrays. Its use and combine buttons send their requests
// themselves; the general handlers show the answer and the record's update refreshes the list
// (docs/client.md, "Equipment and item lists").

#include "client/units/bag/Bag.h"
#include "client/user/UserEntries.h"

#include <string_view>

enum ItemBagShowType {
    kItemBagShowTypeNormal = 1,
    kItemBagShowTypeHeroChip = 2,
    kItemBagShowTypeEquipmentChip = 3,
    kItemBagShowTypeTreasureChip = 4,
};

class clsItemBag : public clsBagOf<const OwnedItem*> {
public:
    static constexpr std::string_view kRowLayout = "res/UI/ui_list_item.json";
    static constexpr double kIconScale = 0.85;

    // The list on its row layout, page 1, showing the items.
    static std::shared_ptr<clsItemBag> create(engine::Size viewSize);

    // Recorded only: the list shows its array's order.
    void setSortType(int sortType) { sortType_ = sortType; }
    // Nothing when the show type is unchanged and force is false; otherwise lists the array
    // of the show type (the treasure fragments sorted in place first).
    void setShowType(int showType, bool force = false);

    int bagShowType() const { return bagShowType_; }
    int sortType() const { return sortType_; }

protected:
    void refreshContent() override { setShowType(bagShowType_, true); }
    void updateItem(BagRow& row) override;

private:
    void bindControls(BagRow& row, const OwnedItem& stack) const;

    int bagShowType_ = 0;
    int sortType_ = 0;
};
