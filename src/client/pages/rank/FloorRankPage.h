#pragma once

// The tower's ranking popup: the players with the best floors, each row from the shared pool
// g_rankList with place, level, name and best floor, the own row marked and the own place
// captioned. It asks for the list when made and draws each floor list pushed while it is open.
// A tap anywhere closes it; a tap on another player's row asks for that player's card.

#include "client/pages/BasePage.h"
#include "client/pages/rank/RankViews.h"

class clsFloorRankPage : public clsBasePage, public FloorRankView {
public:
    static constexpr int kZOrder = 1;

    clsFloorRankPage();

    void show() override;
    void hideAndDestroy() override;
    void updateFloorRank(const RankList& list) override;
    // Draws the list by place, best first.
    void initView(RankList list);

protected:
    void onCleanup() override;

private:
    bool closing_ = false;
};
