#pragma once

// The partner screen: a tab shell over the hub with the team view, the line-up, recruiting and
// the formation arrays. The player record redraws it by tag after every change of partners,
// gear, items or base data (update).

#include "client/pages/TabShell.h"
#include "client/pages/hero/LineupPage.h"

enum HeroSubPage {
    kHeroSubPageTeam = 1,
    kHeroSubPageLineup = 2,
    kHeroSubPageRecruit = 3,
    kHeroSubPageMatrix = 4,
};

class clsHeroPage : public clsTabShell {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhenrongbiaoqian.json";
    static constexpr const char* kTabBar = "pnl_huoban";
    static constexpr int kZOrder = 1;

    // Builds the shell and shows that tab at once.
    explicit clsHeroPage(HeroSubPage tab = kHeroSubPageTeam);

    // Adds the shell over the hub, whose widgets it hides.
    void show() override;
    // Redraws the tabs made so far: the team and recruit tabs, and the line-up reads the team
    // again. The formation tab has no refresh here.
    void update() override;

    int curPage() const { return currentTab(); }
    clsLineupPage* lineupPage() const;

protected:
    void onLeave(int kind, clsBasePage& page) override;
    void onShow(int kind, clsBasePage& page) override;
    void onEnter() override;
    void onCleanup() override;

private:
    void goHome();
};
