#pragma once

// The forge: a tab shell with equipment strengthening and treasure strengthening. Build it
// with the tab and the record to open on, then show it; showAction switches later. A tab is
// made on its first showing with the record of that call (none when reached by its button) and
// keeps its state across switches. The tabs carry their own tags under `pnl_xinxi`
// (kTagEquipIntensifyPage, kTagTreasureIntensifyPage), so a path to one never reaches the
// other, whichever was made first. The strengthening answers find the forge by
// kTagEquipActionPage and call its update, which the shown tab redraws.

#include "client/pages/GearTarget.h"
#include "client/pages/TabShell.h"
#include "client/user/UserEntries.h"

#include <variant>

enum EquipActionType {
    kEquipActionIntensify = 1,
    kTreasureActionIntensify = 2,
};

class clsEquipIntensifyPage;
class clsTreasureIntensifyPage;

// What a tab opens on: a piece of equipment, a treasure, or nothing.
using ForgeRecord = std::variant<std::monostate, OwnedEquipment, OwnedTreasure>;

class clsEquipActionPage : public clsTabShell, public GearTargetPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhuangbeiqianghuabiaoqian.json";
    static constexpr const char* kTabBar = "pnl_biaoqian";
    static constexpr int kZOrder = 1;

    explicit clsEquipActionPage(EquipActionType kind = kEquipActionIntensify, const ForgeRecord& record = {});

    // Adds the forge to the running scene; the tab plays the entry.
    void show() override;
    // Shows the tab of that kind, made with the record when it is new.
    void showAction(EquipActionType kind, const ForgeRecord& record = {});
    // The shown tab's redraw after a strengthening.
    void update() override;
    // The tab of the record's kind, drawn on it (the equipment card's way in).
    void setGearTarget(const GearRecord& record) override;

    int kCurrentActionType() const { return currentTab(); }
    int kLastActionType() const { return lastTab_; }
    clsEquipIntensifyPage* equipIntensifyPage() const;
    clsTreasureIntensifyPage* treasureIntensifyPage() const;

protected:
    void onShow(int kind, clsBasePage& page) override;

private:
    std::shared_ptr<clsBasePage> makeTab(EquipActionType kind);
    bool onButton(EquipActionType kind);
    void goHome();

    // While showAction runs: the record a tab made now is drawn with.
    ForgeRecord shownWith_;
    int lastTab_ = 0;
};
