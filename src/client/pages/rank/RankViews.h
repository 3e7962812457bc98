#pragma once

// The other boards a rankInfo push feeds: the competitive hub (kTagRodeoActionPage) takes the
// arena list, the tower's board (kTagFloorRankPage) the floor list. Their pages take part by
// implementing the interface; the push finds them by tag.

#include "client/pages/rank/RankBoards.h"

class PvpRankView {
public:
    virtual ~PvpRankView() = default;
    virtual void updatePvpRank(const RankList& list) = 0;
};

class FloorRankView {
public:
    virtual ~FloorRankView() = default;
    virtual void updateFloorRank(const RankList& list) = 0;
};
