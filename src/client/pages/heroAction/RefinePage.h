#pragma once

// The refining tab of the cultivation screen: up to six benched, unlocked partners broken
// down into soul and rock, or up to six unworn equipment pieces into silver. The tab sends
// "msgdecompose" and waits for the "decomposeResult" push, which carries what was given; the
// push handler finds the tab by tag and calls updateView. Nothing but the tab's own input flag
// guards the wait, so the tab takes input again when the push says nothing was refined or
// when no push comes in time.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/heroAction/HeroActionTab.h"
#include "client/pages/heroAction/RefineYield.h"
#include "client/user/UserEntries.h"
#include "platform/engine/Node.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

enum class RefineKind {
    Heros = 1,
    Equips = 2,
};

class clsRefinePage : public clsHeroActionTab, public RefineView {
public:
    static constexpr const char* kLayout = "res/UI/ui_lianhua.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kSlots = 6;
    static constexpr int kIconTag = 1;
    static constexpr double kIconScale = 0.9;
    // Tips: no partner to fill with, no piece to fill with; the confirmations of a precious
    // partner and a precious piece.
    static constexpr int kTipNoHeros = 20504;
    static constexpr int kTipNoEquips = 20505;
    static constexpr int kTipPreciousHeros = 400007;
    static constexpr int kTipPreciousEquips = 400008;
    // The flash on each slot, the burst on the panel when the first slot arrives.
    static constexpr int kSlotEffect = 90002;
    static constexpr int kArrivalEffect = 90003;
    static constexpr int kEffectZOrder = 3;
    // The slots wait, then fly to the start button.
    static constexpr double kFlashSeconds = 2.0 / 3;
    static constexpr double kFlySeconds = 1.0 / 6;
    // How long the tab waits for the decompose push before it takes input again.
    static constexpr double kDecomposeWaitSeconds = 5;

    // A copy of the record: a refined record leaves the player record.
    using SlotRecord = std::variant<std::monostate, OwnedHero, OwnedEquipment>;

    // The refining tab shows no partner; the one handed over is ignored, as on every redraw.
    explicit clsRefinePage(const OwnedHero* partner = nullptr);

    // Refreshes the currency numbers and the yield text; the selection stays.
    void initView(const OwnedHero* partner) override;
    // Fills the six slots with the first benched unlocked partners (lowest quality, then
    // level), or the first unworn pieces.
    void setHeroItemsView();
    void setEquipItemsView();
    // One record into one slot (1 to 6), or the slot emptied; then the yield text.
    void updateHeroItem(int slot, const OwnedHero* hero);
    void updateEquipItem(int slot, const OwnedEquipment* equipment);
    // The totals of the selection into the yield text.
    void updateSoul(RefineKind kind);
    // The decompose push: what the server gave.
    void updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                    const std::vector<std::int64_t>& rock) override;
    // The refine animation, then the pop-ups of what was given.
    void refineHero(const RefineYield& given);
    void setTouchRefine(bool flag);

    bool isTouchRefine() const { return isTouchRefine_; }
    RefineKind refineType() const { return refineType_; }
    const std::array<SlotRecord, kSlots>& itemsArray() const { return itemsArray_; }
    // The totals of the selection, by the slots' yields.
    RefineYield totals() const;
    // The slot widget of a slot (1 to 6), nullptr for none.
    ui::Widget* slotWidget(int slot) const;

protected:
    void onCleanup() override;

private:
    void bind(ui::Widget* widget, std::function<void()> action);
    void start();
    void send(RefineKind kind, const std::vector<InstanceId>& ids);
    void openPicker();
    void openShop();
    void clearSelection();
    void drawSlot(int slot, const SlotRecord& record);
    void arrive(int slot, bool first);
    void writeYieldText(RefineKind kind);

    std::array<SlotRecord, kSlots> itemsArray_{};
    std::array<RefineYield, kSlots> slotYields_{};
    std::array<ui::Widget*, kSlots> slots_{};
    std::map<std::string, engine::Vec2> itemsPositon_;
    ui::Widget* panel_ = nullptr;
    RefineKind refineType_ = RefineKind::Heros;
    bool isTouchRefine_ = true;
    // The wait of the last send; a new send or the push cancels it.
    engine::EntryHandle wait_{};
};
