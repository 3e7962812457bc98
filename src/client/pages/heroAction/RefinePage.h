#pragma once

// The refining tab of the cultivation screen: up to six benched, unlocked partners broken
// down into soul and rock, or up to six unworn equipment pieces into silver. The tab sends
// "msgdecompose" and waits for the "decomposeResult" push; the push handler finds it by tag
// and calls updateView. Nothing else guards the wait than the tab's own input flag, so the
// tab releases itself when no push comes in time or the server refuses.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class RefineKind {
    Heros = 1,
    Equips = 2,
};

class clsRefinePage : public clsBasePage, public RefineView {
public:
    static constexpr const char* kLayout = "res/UI/ui_lianhua.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kSlots = 6;
    static constexpr int kIconTag = 1;
    // Tips: no partner to fill with, no piece to fill with; the confirmations of a precious
    // partner and a precious piece.
    static constexpr int kTipNoHeros = 20504;
    static constexpr int kTipNoEquips = 20505;
    static constexpr int kTipPreciousHeros = 400007;
    static constexpr int kTipPreciousEquips = 400008;
    // How long the tab waits for the decompose push before it takes input again.
    static constexpr double kDecomposeWaitSeconds = 5;

    // One slot's content: a copy of the record, since a refined record leaves the player record.
    using SlotRecord = std::variant<std::monostate, OwnedHero, OwnedEquipment>;
    struct Yield {
        std::int64_t soul = 0;
        std::int64_t rock = 0;
        std::int64_t gold = 0;
    };

    // The refining tab shows no partner; the one handed over is ignored like every tab's.
    explicit clsRefinePage(const OwnedHero* hero = nullptr);

    // Refreshes the currency numbers and the yield text; the selection stays.
    void initView(const OwnedHero* hero = nullptr);
    // Fills the six slots with the first benched unlocked partners, or unworn pieces.
    void setHeroItemsView();
    void setEquipItemsView();
    // One record into one slot (1 to 6), or the slot emptied; then the yield text.
    void updateHeroItem(int slot, const OwnedHero* hero);
    void updateEquipItem(int slot, const OwnedEquipment* equipment);
    // Totals of the selection and the yield text.
    void updateSoul(RefineKind kind);
    // The decompose push's yields.
    void updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                    const std::vector<std::int64_t>& rock) override;
    // The refine animation and the reward pop-ups of the amounts given.
    void refineHero(RefineKind kind, Yield shown);
    void setTouchRefine(bool flag) { isTouchRefine_ = flag; }

    bool isTouchRefine() const { return isTouchRefine_; }
    RefineKind refineType() const { return refineType_; }
    const std::array<SlotRecord, kSlots>& itemsArray() const { return itemsArray_; }
    // The totals of the selection.
    Yield totals() const;
    ui::Widget* slotWidget(int slot) const;

protected:
    void onCleanup() override;

private:
    void bindButtons();
    void start();
    void send(const std::vector<InstanceId>& ids);
    void tapSlot(int slot);
    void openShop();
    void clearSlots();
    void drawSlot(int slot, int iconType, bool innerTouch);
    void flyHome(int slot, bool& first);
    void release();

    std::array<SlotRecord, kSlots> itemsArray_{};
    std::array<Yield, kSlots> slotYields_{};
    std::array<ui::Widget*, kSlots> slots_{};
    std::map<std::string, engine::Vec2> itemsPositon_;
    std::vector<InstanceId> lockedHeros_;
    RefineKind refineType_ = RefineKind::Heros;
    bool isTouchRefine_ = true;
    // Counts the sends, so that the wait of an older send does not release a newer one.
    int sent_ = 0;
};
