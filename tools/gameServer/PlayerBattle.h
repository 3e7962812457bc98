#pragma once

// A battle between two players' line-ups, fought by the shared battle rules as the server runs
// them: the arena's challenges and robbing another player. The defender's heroes fight with the
// final values the shared rules give their line-up; the client replays the battle from those
// values and the seed, so its run ends as the server's did.

#include "common/logic/battle/BattleInputs.h"

#include <cstdint>
#include <google/protobuf/repeated_ptr_field.h>
#include <optional>
#include <vector>

#include <playerinfo.pb.h>

namespace loopback {

struct PlayerBattle {
    // The defender's line-up as the client receives it ("lineup").
    std::vector<PvPFighter> lineup;
    std::int64_t seed = 0;
    // The result of the attacker's side (Enum_Result).
    int result = 0;
    bool won() const;
};

// A side's heroes with their final values, as an opponent's line-up.
std::vector<PvPFighter> opponentLineup(const BattlePlayer& side);

// Fights the attacker's line-up against the defender's with that seed; a side the rules cannot
// build (a hero type without a row, two heroes in one place) raises BattleSetupError.
PlayerBattle fightPlayers(const BattlePlayer& attacker, const BattlePlayer& defender, std::int64_t seed);

// The line-up in the message form of the start responses.
void fillLineup(google::protobuf::RepeatedPtrField<LineupEntryMsg>& into,
                const std::vector<PvPFighter>& lineup);

} // namespace loopback
