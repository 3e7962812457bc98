#pragma once

// The bag picker: a pop-up that lays one paged list of the player's partners, equipment or
// treasures over the current screen so that another screen can have the player choose. The
// caller makes one per choice with a kind, makes the settings the kind needs, gives it a
// listener and shows it; the picker hands the choice to the listener and closes. It sends
// nothing: what happens with the choice is the caller's business.
//
//   auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeChangeHero);
//   picker->setTopItemID(heroId);
//   picker->addEventListenerBagOperationPage([](HeroBagEvent event, const OwnedHero& hero) {...});
//   picker->show();
//
// Settings made after show() are not applied. The single-pick kinds hand over one record from a
// row's button; the refine kinds (6, 7, 8) hand over the whole selection on confirm. Closing
// without a pick (the close button, OK) never calls the listener.

#include "client/pages/BasePage.h"
#include "client/units/equipbag/EquipmentBag.h"
#include "client/units/herobag/HeroBag.h"
#include "client/utils/tips/TipEntry.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

enum BagOperationType {
    kBagOperationTypeChangeHero = 1,
    kBagOperationTypeEvolve = 2,
    kBagOperationTypeRebirth = 3,
    kBagOperationTypeEquipmentNormal = 4,
    kBagOperationTypeEquipmentWear = 5,
    kBagOperationTypeEquipmentRefine = 6,
    kBagOperationTypeHeroRefine = 7,
    kBagOperationTypeTreasureRefine = 8,
    kBagOperationTypeTreasureNormal = 9,
};

// What the listener gets, by kind: (event, partner) for kinds 1 to 3; the record for kinds 4,
// 5 and 9; the selection, keyed by id, of partners for kind 7 and of pieces for kinds 6 and 8.
using BagHeroPickListener = std::function<void(HeroBagEvent event, const OwnedHero& hero)>;
using BagRecordPickListener = std::function<void(const EquipmentRecord& record)>;
using BagHeroSelectionListener = std::function<void(const HeroSelection& selection)>;
using BagEquipmentSelectionListener = std::function<void(const EquipmentSelection& selection)>;

class clsBagOperationPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_beibaotanchuang.json";
    static constexpr int kZOrder = 12;
    static constexpr int kBagZOrder = 999;
    // The list stands this far above the page's bottom edge, and is this much shorter than
    // the window.
    static constexpr double kBagBottom = 130;
    static constexpr double kBagHeightMargin = 295;
    // Tips: a partner of a family already in the team; nothing to list.
    static constexpr TipId kTipSameFamily = 100008;
    static constexpr TipId kTipNothingToList = 100010;

    // treasuredType: the item set of kinds 5 and 9 (EquipmentBagItemsType); none for the rest.
    explicit clsBagOperationPage(BagOperationType kind, std::optional<int> treasuredType = std::nullopt);

    // The record the caller holds now (the partner at the tapped position, the partner or
    // treasure worked on); 0 for none.
    void setTopItemID(InstanceId id) { topItemID_ = id; }
    // Records matched by id that the list leaves out.
    void setIgnoreData(std::vector<OwnedHero> heroes);
    void setIgnoreData(std::vector<EquipmentRecord> records);
    // The caller's preselection of the refine kinds; the selection starts as a copy of it.
    void setSelectedData(const std::vector<OwnedHero>& heroes);
    void setSelectedData(const std::vector<EquipmentRecord>& records);
    // The slot filter of kind 5, VAR_EQUIP_WUQI .. VAR_EQUIP_XIANGLIAN.
    void setEquipSlot(std::optional<int> slot) { equipSlot_ = slot; }
    // The listener of the kind's shape; one of another shape is never called.
    void addEventListenerBagOperationPage(BagHeroPickListener listener);
    void addEventListenerBagOperationPage(BagRecordPickListener listener);
    void addEventListenerBagOperationPage(BagHeroSelectionListener listener);
    void addEventListenerBagOperationPage(BagEquipmentSelectionListener listener);

    // Adds the picker to the running scene, fills the list with the settings and plays the
    // entry; tip 100010 when it lists nothing (the picker stays open).
    void show() override;
    // The list plays its exit, then the page plays its own and goes.
    void hideAndDestroy() override;
    // Fills the list for the kind with the stored settings.
    void showBag(BagOperationType kind);

    BagOperationType bagOperationType() const { return bagOperationType_; }
    std::optional<int> treasuredType() const { return treasuredType_; }
    InstanceId topItemID() const { return topItemID_; }
    // The list widget: a partner list for kinds 1, 2, 3 and 7, else an equipment list.
    clsHeroBag* heroBag() const { return heroBag_.get(); }
    clsEquipmentBag* equipmentBag() const { return equipmentBag_.get(); }
    // The multi-selection the confirm hands over.
    const std::variant<HeroSelection, EquipmentSelection>& selectInfo() const { return selectInfo_; }

protected:
    // Fills the list with the stored settings; tip 100010 when it lists nothing.
    void onEnter() override;

private:
    using Listener = std::variant<std::monostate, BagHeroPickListener, BagRecordPickListener,
                                  BagHeroSelectionListener, BagEquipmentSelectionListener>;

    void wireButtons();
    void fillHeroBag(BagOperationType kind);
    void fillEquipmentBag(BagOperationType kind);
    std::size_t listedCount() const;
    void onHeroPick(HeroBagEvent event, const OwnedHero& hero);
    void onEquipmentPick(const EquipmentRecord& record);
    void confirm();

    BagOperationType bagOperationType_;
    std::optional<int> treasuredType_;
    InstanceId topItemID_ = 0;
    std::vector<OwnedHero> ignoredHeroes_;
    std::vector<EquipmentRecord> ignoredRecords_;
    std::vector<OwnedHero> selectedHeroes_;
    std::vector<EquipmentRecord> selectedRecords_;
    std::variant<HeroSelection, EquipmentSelection> selectInfo_;
    std::optional<int> equipSlot_;
    Listener eventListenerFunc_;
    std::shared_ptr<clsHeroBag> heroBag_;
    std::shared_ptr<clsEquipmentBag> equipmentBag_;
    bool closing_ = false;
};
