#pragma once

// Fighting another player's line-up as the server computed it (arena, robbing a player, mine
// robbing), and the replay of a battle report. The server decides the result with the start
// response; the client plays the battle and reports nothing.

#include "common/logic/battle/Battle.h"

class clsPvPBattle : public clsBattle {
public:
    // From "robResponse", "rankBattleResponse" or "mineRobResponse": `lineup` and `randomseed`.
    void C_init(const std::vector<PvPFighter>& lineup, double randomseed, const BattlePlayer& player);
    // A battle report: `seed`, `herosStates` and `targetState`.
    void C_Replay(const BattleRecord& record);
    void S_init(const BattlePlayer& player, const std::vector<PvPFighter>& lineup, double seed);
    // The server's run: with a claim, the claim is checked like a checkpoint claim; the
    // record is kept in either case.
    CheckOutcome S_Check(const std::optional<BattleClaim>& claim = std::nullopt);

protected:
    std::optional<Enum_Result> calcResult() override { return winLostOrTimeout(); }

private:
    void initEnemy(const std::vector<PvPFighter>& lineup);
};

// The cell of an opponent's line-up position: its front row (1 to 3) faces the heroes in
// cells 4 to 6, its back row (4 to 6) stands in cells 1 to 3.
int opponentCell(int position);
