/*
 * Starts a battle from one floor row for either role and, when it ends, sends its claim as a
 * floorCheck report; on the client a floor number without a row throws before set-up.
 */
#include "common/logic/battle/PvFBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/config/GameData.h"

void clsPvFBattle::C_init(int floor, double randomseed, const BattlePlayer& player) {
    const FloorRow* row = g_floorDataConfig.find(floor);
    if (row == nullptr) {
        throw BattleSetupError("floor " + std::to_string(floor));
    }
    setUp(Role::client, randomseed, *row, player.team, player, nullptr, false);
}

void clsPvFBattle::S_init(const BattlePlayer& player, double seed, const FloorRow& row) {
    setUp(Role::server, seed, row, player.team, player, nullptr, false);
}

void clsPvFBattle::onEndBattle() {
    sendReport({"floorCheck", claim(), "floorCheckResponse"});
}
