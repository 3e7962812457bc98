#pragma once

// The list of the player's equipment, treasures or mounts: the inventory shows it with the
// strengthening and refining buttons, the picker to choose a piece to wear or the pieces that
// feed a refinement. It lists straight from the player record's arrays, and its sorts reorder
// those arrays in place until the record rebuilds them; its rows hold instance ids
// (docs/client.md, "Equipment and item lists").

#include "client/units/bag/Bag.h"
#include "client/units/bag/PickedSet.h"
#include "client/user/UserEntries.h"

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

enum EquipmentBagItemsType {
    kEquipmentBagItemsTypeTreasure = 1,
    kEquipmentBagItemsTypeRide = 2,
    kEquipmentBagItemsTypeEquip = 3,
    kEquipmentBagItemsTypeAllTreasure = 4,
};

enum EquipmentBagShowType {
    kEquipmentBagShowTypeEquipIntensify = 1,
    kEquipmentBagShowTypeWear = 2,
    kEquipmentBagShowTypeRefine = 3,
    kEquipmentBagShowTypeTreasureIntensify = 4,
};

enum EquipmentBagSortType {
    kEquipmentBagSortTypeEquipBag = 1,
    kEquipmentBagSortTypeEquipSelected = 2,
    kEquipmentBagSortTypeTreasureSelected = 3,
    kEquipmentBagSortTypeTreasureBag = 4,
};

// A record of the player: a piece of equipment, or a treasure or mount.
using EquipmentEntry = std::variant<const OwnedEquipment*, const OwnedTreasure*>;
// A listed record, by instance id: a push may take the piece away while the list still
// shows it, so rows look it up in the player record at each use.
struct EquipmentKey {
    InstanceId id = 0;
    bool treasure = false;
};
// A record as the listener gets it: a copy, so it stays valid after the record changes.
using EquipmentRecord = std::variant<OwnedEquipment, OwnedTreasure>;
// The chosen pieces by instance id, in the order of picking.
using EquipmentSelection = PickedSet<EquipmentRecord>;
// The strengthen, refine or wear button hands over its record, the select box the selection.
using EquipmentBagListener = std::function<void(const std::variant<EquipmentRecord, EquipmentSelection>&)>;

InstanceId entryId(const EquipmentEntry& entry);
InstanceId entryId(const EquipmentKey& key);
// The record the player holds now under the key; nothing once a push took it away.
std::optional<EquipmentEntry> findEntry(const EquipmentKey& key);
// The wearer's instance id, 0 unworn.
InstanceId entryWearer(const EquipmentEntry& entry);
// A piece's lev, a treasure's level.
int entryLevel(const EquipmentEntry& entry);
EquipmentRecord recordOf(const EquipmentEntry& entry);

class clsEquipmentBag : public clsBagOf<EquipmentKey> {
public:
    static constexpr std::string_view kRowLayout = "res/UI/ui_list_equipment.json";
    static constexpr int kIconTag = 1040;
    static constexpr double kIconScale = 0.8;
    static constexpr std::size_t kSelectCap = 6;
    static constexpr std::size_t kTreasureSelectCap = 5;
    static constexpr int kTipSelectCap = 20112;

    // The list on its row layout, page 1 shown empty, listing nothing until a show type is set.
    static std::shared_ptr<clsEquipmentBag> create(engine::Size viewSize);

    // Sorts the current array (kEquipmentBagSortTypeTreasureBag: always allTreasuredArray);
    // the bag sorts put the top piece first and record it.
    void setSortType(int sortType = kEquipmentBagSortTypeEquipBag, InstanceId topId = 0);
    // Nothing when the show type is unchanged and force is false; otherwise takes the array of
    // the items type and lists it by the rule of the show type (any other lists nothing).
    void setShowType(int showType, bool force = false, int itemsType = kEquipmentBagItemsTypeEquip);
    void setEquipSlot(std::optional<int> slot) { equipSlot_ = slot; }
    void setIgnoreData(const std::vector<EquipmentRecord>& ignored);
    void setSelectedData(const std::vector<EquipmentRecord>& selected);
    void addEventListenerHeroBag(EquipmentBagListener listener) { listener_ = std::move(listener); }

    int bagShowType() const { return bagShowType_; }
    int itemsShowType() const { return itemsShowType_; }
    int sortType() const { return sortType_; }
    InstanceId topID() const { return topID_; }
    const EquipmentSelection& selectInfo() const { return selectInfo_; }

protected:
    void refreshContent() override { setShowType(bagShowType_, true, itemsShowType_); }
    void updateItem(BagRow& row) override;

private:
    bool listed(const EquipmentEntry& entry) const;
    bool isTreasureList() const { return itemsShowType_ != kEquipmentBagItemsTypeEquip; }
    void bindControls(BagRow& row, const EquipmentEntry& entry);
    void toggleSelected(ui::Widget& box, const EquipmentKey& key);
    void report(const std::variant<EquipmentRecord, EquipmentSelection>& what) const;

    int bagShowType_ = 0;
    int itemsShowType_ = kEquipmentBagItemsTypeEquip;
    int sortType_ = kEquipmentBagSortTypeEquipBag;
    InstanceId topID_ = 0;
    std::optional<int> equipSlot_;
    std::vector<InstanceId> ignored_;
    EquipmentSelection selectInfo_;
    EquipmentBagListener listener_;
};
