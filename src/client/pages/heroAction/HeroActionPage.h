#pragma once

// The cultivation screen: a tab shell with training, evolution, refining and rebirth, which
// share one selected partner (setData, getData). Build it with the tab and partner to open
// on, then show it; showAction switches tab and partner later. Handlers reach a tab as the
// running scene, kTagHeroActionPage, `pnl_xinxi`, the tab's tag (tabPage does the same).

#include "client/pages/TabShell.h"
#include "client/pages/heroAction/HeroActionTab.h"
#include "client/user/UserEntries.h"

#include <optional>

enum HeroActionType {
    kHeroActionTrain = 1,
    kHeroActionEvolve = 2,
    kHeroActionRefine = 3,
    kHeroActionRebirth = 4,
};

class clsTrainPage;
class clsEvolvePage;

class clsHeroActionPage : public clsTabShell {
public:
    static constexpr const char* kLayout = "res/UI/ui_jinjiebiaoqian.json";
    static constexpr const char* kTabBar = "pnl_huoban";
    static constexpr int kZOrder = 1;

    // Builds the screen and shows the tab of that kind on that partner (nullptr: none) at once.
    explicit clsHeroActionPage(HeroActionType kind = kHeroActionTrain, const OwnedHero* partner = nullptr);

    // Takes the inventory, partner and shop screens away and adds the screen over the hub.
    void show() override;
    // Shows the tab of that kind on that partner: nothing while training is under way.
    void showAction(HeroActionType kind, const OwnedHero* partner);

    // The partner the tabs share; a partner the player record no longer holds reads as none.
    void setData(const OwnedHero* partner);
    const OwnedHero* getData() const;

    int kCurrentActionType() const { return currentTab(); }
    int kLastActionType() const { return lastTab_; }

    // The tab pages made so far, nullptr before their first showing.
    clsTrainPage* trainPage() const;
    clsEvolvePage* evolvePage() const;

    // The cultivation screen of the running scene, nullptr when it is not open.
    static clsHeroActionPage* running();

protected:
    bool mayLeave(int kind) const override;
    void onShow(int kind, clsBasePage& page) override;
    void onCleanup() override;

private:
    bool trainingBusy() const;
    std::shared_ptr<clsBasePage> makeTab(HeroActionType kind);
    bool onButton(HeroActionType kind);
    void goHome();

    // The shared partner, kept by id so a partner gone from the record is never read.
    std::optional<InstanceId> commonData_;
    // While showAction runs: the partner the tab is drawn on, and whether it was made just now.
    const OwnedHero* shownWith_ = nullptr;
    bool madeNow_ = false;
    int lastTab_ = 0;
};
