#pragma once

// The leaderboard screen: the board tabs over the hosted list page, which draws the selected
// board once its list is held. The home button goes back to the hub.

#include "client/pages/BasePage.h"
#include "client/pages/rank/RankBoards.h"

#include <memory>

#include <rank.pb.h>

class clsRankPage;

class clsRankManager : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_paihangbang_biaoqian.json";
    static constexpr int kRankPageZOrder = 999;

    clsRankManager();

    void show() override;
    // The lists of a push; the selected board is drawn when it was not yet.
    void update(const rankInfo& data);
    using clsBasePage::update;

    clsRankPage& rankPage() const;
    int currentShowType() const { return currentShowType_; }

protected:
    void onCleanup() override;

private:
    void selectBoard(int board);
    void goHome();

    std::shared_ptr<clsRankPage> rankPage_;
    int currentShowType_ = VAR_RankType_Checkpoint;
};

// Asks for the first page of a board's list; it comes in the rankInfo push.
void requestRankList(int board);
