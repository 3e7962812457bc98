/*
 * Plays a checkpoint row's waves under a fixed limit and reports the end with the chosen expel
 * kind in the claim.
 */
#include "common/logic/battle/PvDBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/config/GameData.h"

namespace {

constexpr double kExpelTimeLimit = 30000;

} // namespace

void clsPvDBattle::C_init(int checkPointID, double randomseed, const BattlePlayer& player) {
    const CheckpointRow* row = g_checkpointConfig.find(checkPointID);
    if (row == nullptr) {
        throw BattleSetupError("checkpoint " + std::to_string(checkPointID));
    }
    setUp(Role::client, randomseed, *row, player.team, player, nullptr, false);
    // Must follow setUp, which sets a limit of at least 90000 ms from the wave count and would
    // overwrite this one.
    setEndTime(kExpelTimeLimit);
}

void clsPvDBattle::S_init(const BattlePlayer& player, double seed, const CheckpointRow& row) {
    setUp(Role::server, seed, row, player.team, player, nullptr, false);
    setEndTime(kExpelTimeLimit);
}

BattleClaim clsPvDBattle::claim() const {
    BattleClaim claim = clsPvEBattle::claim();
    // Replaces the kind the base claim gave, with no value if setBattleType was never called.
    claim.battleType = battleType_;
    return claim;
}

void clsPvDBattle::onEndBattle() {
    sendReport({"ExpelCheck", claim(), "ExpelCheckResponse"});
}
