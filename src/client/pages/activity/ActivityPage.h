#pragma once

// The activity hall: a full-screen tab shell over eleven daily activities. Its tabs sit in the
// scroll list `slv_list` (`btn_huodong01` to `btn_huodong11`), each behind its feature gate;
// a tab's sub-page is made the first time it is shown, added under `pnl_content` with its tag
// and kept, hidden or shown, until the hall goes. The hall ticks every 1/60 s and drives the
// sub-pages it has made, keeps the tabs' red dots, and marks the selected tab with a glow.
//
// Response handlers reach the hall through running() (the running scene's child with
// kTagActivityPage) and an open sub-page through subPage(); a sub-page's hooks live with its
// own handlers and run the hall's red-dot rule for its tab first. A response that arrives
// while the hall is closed changes nothing on screen.

#include "client/pages/TabShell.h"
#include "client/pages/activity/ActivityTabs.h"
#include "platform/engine/Scheduler.h"

#include <optional>

class clsActivityPage : public clsTabShell {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodongbiaoqian.json";
    static constexpr const char* kTabList = "slv_list";
    static constexpr const char* kContent = "pnl_content";
    static constexpr const char* kGlow = "ani_jiemianeffect_huodongfaguang";
    static constexpr const char* kGlowSuffix = "effect";
    static constexpr int kGlowZOrder = 10;
    static constexpr double kTickSeconds = 1.0 / 60;
    static constexpr int kZOrder = 1;

    // Builds the hall on that sub-page; its tick runs from its entry into the scene.
    explicit clsActivityPage(ActivitySubPage shown = ActivitySubPage::FreeStamina);

    // Plays the entrance and adds the hall to the running scene.
    void show() override;
    // Switches to the sub-page of that id, gate or no gate; an id outside 1 to 11 hides every
    // sub-page and leaves the glow where it is.
    void showSubPage(int id);
    // The tick's step; the player-record push redraws without a frame time.
    void update(std::optional<double> dt);
    void update() override { update(std::nullopt); }

    // The sub-page of that id, nullptr until it has been shown once.
    clsActivitySubPage* subPage(ActivitySubPage id) const;
    template <class SubPage>
    SubPage* subPageAs(ActivitySubPage id) const {
        return dynamic_cast<SubPage*>(subPage(id));
    }
    // The tab button of that id.
    ui::Widget* tabButton(ActivitySubPage id) const;

    // The red-dot rules, one per tab that carries a dot, and all of them in their order.
    void remindFreeStamina();
    void remindCrazyDrop();
    void remindRoundReward();
    void remindDanMake();
    void remindExpelPixiu();
    void remindWeaponMake();
    void remindGatherSour();
    void remindGainTreasureExp();
    void remindGainExpDan();
    void remindAllBtn();

    // The hall of the running scene, nullptr while it is closed.
    static clsActivityPage* running();

protected:
    void onEnter() override;
    void onCleanup() override;
    void onLeave(int kind, clsBasePage& page) override;
    void onShow(int kind, clsBasePage& page) override;

private:
    void bindBack();
    void hideEndedCornucopia();
    void markTab(ActivitySubPage id);
    void fillEntrance();
    // Sets the tab's dot when `shown`, clears it otherwise.
    void setDot(ActivitySubPage id, bool shown);

    engine::EntryHandle scheduleID_{};
};
