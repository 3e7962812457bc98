#pragma once

// The opening battle: always checkpoint 100 with seed 55, so it runs the same way for the
// same line-up. It never wins or loses: it ends with `End` once only two units have been
// alive for more than a second, or at its limit.

#include "common/logic/battle/PvEBattle.h"

inline constexpr int kPrologCheckpoint = 100;
inline constexpr double kPrologSeed = 55;

class clsPrologBattle : public clsPvEBattle {
protected:
    std::optional<Enum_Result> calcResult() override;
    void onEndBattle() override {}

private:
    double endingCnt_ = 0; // the clock when two units were first seen left, 0 before
};
