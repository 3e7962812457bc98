#pragma once

// The shop screen: a tab shell over the mall, the soul shop, the mystery shop and the prestige
// shop, with the one refresh countdown the two rolled shops share. Build it with the tab to
// open on (none: the mall; a kind outside 1 to 4: the mystery shop), then show it. The
// player-sync push redraws it through its tag (update). Handlers reach a tab as the running
// scene, kTagStoreActionPage, `pnl_xinxi`, the tab's tag.

#include "client/pages/TabShell.h"
#include "common/logic/define/FunctionPage.h"

#include <optional>
#include <string>

class clsMallStorePage;
class clsRolledStorePage;
class clsPrestigeStorePage;

class clsStoreActionPage : public clsTabShell {
public:
    static constexpr const char* kLayout = "res/UI/ui_shangdianbiaoqian.json";
    static constexpr const char* kTabBar = "pnl_biaoqian";
    static constexpr int kZOrder = 1;
    static constexpr double kClockSeconds = 1;

    explicit clsStoreActionPage(std::optional<int> kind = std::nullopt);

    // Takes the inventory, the cultivation screen and the competitive hub away and adds the
    // screen over the hub.
    void show() override;
    // Shows the tab of that kind (any kind but the mall, soul and prestige: the mystery shop),
    // made on first use.
    void showAction(int kind);
    // Redraws every tab made so far and the mall tab's red dot.
    void update() override;
    // The mall's and the prestige shop's currencies (after a purchase).
    void updateCurrency();
    // Starts the countdown unless it runs; one step of it.
    void updateRefreshShopTime();
    void refreshShopTime();
    // The red dot of the mall tab button.
    void remindBuyGift();

    int kCurrentActionType() const { return currentTab(); }
    int kLastActionType() const { return lastTab_; }
    clsMallStorePage* mallStore() const;
    clsRolledStorePage* soulStore() const;
    clsRolledStorePage* mysteryStore() const;
    clsPrestigeStorePage* prestigeStore() const;

    // The shop screen of the running scene, nullptr when it is not open.
    static clsStoreActionPage* running();
    // The clock text of the seconds left: "%02d:%02d:%02d", hours not capped.
    static std::string clockText(double secondsLeft);

protected:
    void onEnter() override;
    void onShow(int kind, clsBasePage& page) override;
    void onCleanup() override;

private:
    std::shared_ptr<clsBasePage> makeTab(int kind);
    void goHome();

    int lastTab_ = 0;
    engine::EntryHandle scheduleID_ = 0;
};
