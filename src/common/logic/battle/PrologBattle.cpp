#include "common/logic/battle/PrologBattle.h"

namespace {

constexpr int kUnitsLeftAtTheEnd = 2;
constexpr double kEndingDelay = 1000;

} // namespace

std::optional<Enum_Result> clsPrologBattle::calcResult() {
    if (checkpoint() != nullptr && checkpoint()->id == kPrologCheckpoint) {
        int alive = 0;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            alive += getEntity(cell) != nullptr ? 1 : 0;
        }
        if (alive == kUnitsLeftAtTheEnd) {
            if (endingCnt_ == 0) {
                endingCnt_ = now();
            }
            if (now() - endingCnt_ > kEndingDelay) {
                return Enum_Result::End;
            }
        }
    }
    // The limit ends it on any row, so a prologue started elsewhere cannot run for ever.
    if (isTimeout()) {
        return Enum_Result::End;
    }
    return std::nullopt;
}
