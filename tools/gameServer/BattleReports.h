#pragma once

// The battle reports the loopback server keeps in the save ("battleRecords"): the arena's
// (PvPBattleRecord) and the robbing ones (robBattleRecord), each list newest last and capped, so
// a long session cannot grow the save without bound. A report carries what the client's
// replay rebuilds the fight from: the seed, the attacker's fighters and the defender's line-up.

#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/SaveFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <playerinfo.pb.h>

namespace loopback {

// The most reports a list keeps; the oldest go first.
inline constexpr std::size_t kKeptReports = 20;

struct ReportSides {
    std::int64_t attackerID = 0;
    std::string attackerName;
    std::int64_t defenderID = 0;
    std::string defenderName;
};

// The report of a fight between two players at `date` (server time in seconds).
BattleReportMsg playerReport(const PlayerBattle& fought, const ReportSides& sides, std::int64_t date);

// Adds the report to the arena's, the robbing or the mine-robbing list.
void keepArenaReport(PlayerSave& save, BattleReportMsg report);
void keepRobReport(PlayerSave& save, BattleReportMsg report);
void keepMineRobReport(PlayerSave& save, BattleReportMsg report);

// The other player challenges the player in the arena (the server's own fight of their line-up
// against the player's, with that seed): the places settle and the report is kept. Nothing, with
// a log line, when a side cannot be built.
std::optional<BattleReportMsg> challengeThePlayer(PlayerSave& save, const OtherPlayer& rival,
                                                  std::int64_t seed);

// The arena's list as the "rankBattleRecordResponse" push carries it.
BattleReportListMsg arenaReports(const PlayerSave& save);

} // namespace loopback
