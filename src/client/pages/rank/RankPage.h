#pragma once

// The leaderboard's list page inside the shell: the lists last received for each board, the
// board drawn, the player's own place and the rows (from the shared pool g_rankList). A tap on
// another player's row asks for that player's card.

#include "client/pages/BasePage.h"
#include "client/pages/rank/RankBoards.h"
#include "client/pages/rank/RankRows.h"

#include <optional>

#include <rank.pb.h>

class clsRankPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_paihangbang.json";
    static constexpr engine::Color3 kNameColor = kRankNameColor;
    static constexpr engine::Color3 kOwnNameColor = kOwnRankNameColor;

    clsRankPage();

    // Draws the board from its stored list; a board already drawn is left as it is.
    void initView(int board);
    // Each present, non-empty list replaces the stored one of its board.
    void setRankData(const rankInfo& data);
    // The own entry's place in the list.
    std::optional<int> getMyRank(const RankList& list) const;
    void setMyRankView(std::optional<int> rank);
    // Shows the board's column header and hides the others.
    void setValueType(int board);

    // Whether the board's list has arrived.
    bool isDown(int board) const;
    int showType() const { return showType_; }

protected:
    void onCleanup() override;

private:
    RankList* listOf(int board);
    void drawRows(const RankList& list, int board);

    RankList checkPointData;
    RankList collectionData;
    RankList charmData;
    RankList pvpData;
    bool isDownCheckpointData = false;
    bool isDownCollectionData = false;
    bool isDownCharmData = false;
    bool isDownPvpData = false;
    int showType_ = kNoRankBoard;
};
