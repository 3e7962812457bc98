// The opening battle on the shipped data, as a new player fights it: seed 55 on checkpoint 100
// with a level-1 lead. The story wants it to end on the moment two units are left alive, the
// story partner and the lead, well before the time limit, not on an empty field at the limit.

#include "BattleWorld.h"
#include "ShippedData.h"
#include "common/logic/battle/PrologBattle.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kLead = 50000;

class ShippedPrologue : public test::ShippedDataTest {};

std::vector<int> livingCells(const clsPrologBattle& battle) {
    std::vector<int> cells;
    for (int cell = 1; cell <= 12; ++cell) {
        if (battle.getEntity(cell) != nullptr) {
            cells.push_back(cell);
        }
    }
    return cells;
}

TEST_F(ShippedPrologue, EndsASecondAfterOnlyTheStoryPartnerAndTheLeadAreLeft) {
    clsPrologBattle prolog;
    prolog.C_init(kPrologCheckpoint, kPrologSeed, test::playerWith({kLead}));
    prolog.runToEnd();
    EXPECT_EQ(prolog.result(), Enum_Result::End);
    // The partner in position 2 (cell 8) and the lead in position 5 (cell 11).
    EXPECT_EQ(livingCells(prolog), (std::vector<int>{8, 11}));
    EXPECT_EQ(prolog.curTime(), 12200);
}

} // namespace
