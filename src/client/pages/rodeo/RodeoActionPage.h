#pragma once

// The competitive hub: a full-screen tab shell over the arena, treasure robbing, the mine and
// the mine-rob page (reached from the mine page only). Each tab page is made the first time it
// is shown, added under the hub's layout root at z-order 1 with its tab's tag (RodeoTabs.h) and
// kept, hidden or shown, until the hub goes. Handlers and the tutorial reach a tab page as the
// running scene, kTagRodeoActionPage, the tab's tag. The tab buttons carry the red dots of
// unseen battle reports and of a finished mining period.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/TabShell.h"
#include "client/pages/campaign/pvpReport/ReportViews.h"
#include "client/pages/rank/RankViews.h"
#include "client/pages/rodeo/RodeoTabs.h"

#include <optional>

class clsRodeoActionPage : public clsTabShell,
                           public PvpRankView,
                           public VigourView,
                           public BattleRecordReminders {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_biaoqian.json";
    static constexpr const char* kTabBar = "pnl_biaoqian";
    static constexpr int kZOrder = 1;
    // Where a tab button's red dot sits, as a share of the button's size.
    static constexpr double kDotX = 1 / 1.2;
    static constexpr double kDotY = 1 / 1.15;

    // Builds the hub for that kind (none or one outside the tabs: the arena); the tab page is
    // made when the hub enters the scene.
    explicit clsRodeoActionPage(std::optional<int> kind = std::nullopt);

    // Takes the inventory, the cultivation screen and the shop screen away, adds the hub over
    // the main hub and plays its entrance.
    void show() override;
    // Shows the tab of that kind, made on first use, and plays its page's entrance.
    void showAction(int kind);
    // The player-record push: every tab page made so far redraws (its update()), then the dots.
    void update() override;
    // The arena list of a rankInfo push, for the arena page when it is made.
    void updatePvpRank(const RankList& list) override;
    // After an item use or a vigour purchase: the tab pages that show vigour.
    void updateVigour() override;
    // The tab buttons' red dots.
    void remindBattleRecord();
    // Reports were seen: the report dots of the tab pages made so far, then the tab buttons'.
    void remindBattleRecords() override;

    int kCurrentActionType() const { return current_; }
    int kLastActionType() const { return last_; }
    // The tab page of that kind, nullptr until its tab has been shown.
    template <class Page>
    Page* tabPageAs(int kind) const {
        return dynamic_cast<Page*>(tabPage(kind));
    }

    // The hub of the running scene, nullptr while it is closed.
    static clsRodeoActionPage* running();

protected:
    void onEnter() override;
    void onCleanup() override;
    void onShow(int kind, clsBasePage& page) override;

private:
    void goHome();
    void fillEntrance();
    void setDot(const char* button, bool shown);

    int current_;
    int last_;
};
