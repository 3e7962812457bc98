/*
 * Builds battle reports, files them in the save's capped lists and runs the fights in which a
 * rival attacks the player. The three keep functions differ only in the list they pick; creating
 * the record and trimming are shared. A rival's challenge goes through the same report and
 * place-settling steps as the player's own, with the sides exchanged.
 */
#include "tools/gameServer/BattleReports.h"

#include "common/logic/battle/BattleSetupError.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <utility>

namespace loopback {
namespace {

void keep(BattleReportListMsg& list, BattleReportMsg report) {
    *list.add_items() = std::move(report);
    // Both operands are int, so a short list gives a negative number: 5 reports give -15 and
    // nothing is cut. With 21 the result is 1, and the report at index 0, the oldest, goes.
    const int over = list.items_size() - static_cast<int>(kKeptReports);
    if (over > 0) {
        list.mutable_items()->DeleteSubrange(0, over);
    }
}

// Creates the record on first use, so the returned reference is always into the save.
PlayerInfoMsg& lists(PlayerSave& save) {
    return save.battleRecords ? *save.battleRecords : save.battleRecords.emplace();
}

} // namespace

BattleReportMsg playerReport(const PlayerBattle& fought, const ReportSides& sides, std::int64_t date) {
    BattleReportMsg report;
    report.set_date(date);
    report.set_result(fought.result);
    report.set_targetid(sides.defenderID);
    report.set_playername(sides.attackerName);
    report.set_targetname(sides.defenderName);
    report.set_seed(fought.seed);
    const google::protobuf::Descriptor* descriptor = HeroStateMsg::descriptor();
    const google::protobuf::Reflection* reflection = HeroStateMsg::GetReflection();
    for (const SavedHeroState& hero : fought.attacker) {
        HeroStateMsg& state = *report.add_herosstates();
        state.set_type(hero.type);
        state.set_pos(hero.pos);
        // The attribute fields carry the values' own names.
        hero.state.forEach([&](FvField field, double value) {
            // Fields are matched by name at run time, and a value with no field of that name is
            // left out. SetDouble needs a double field, so a matching message field must keep that
            // type.
            if (const auto* named = descriptor->FindFieldByName(std::string(fvFieldName(field)))) {
                reflection->SetDouble(&state, named, value);
            }
        });
    }
    fillLineup(*report.mutable_targetstate(), fought.lineup);
    return report;
}

void keepArenaReport(PlayerSave& save, BattleReportMsg report) {
    keep(*lists(save).mutable_pvpbattlerecord(), std::move(report));
}

void keepRobReport(PlayerSave& save, BattleReportMsg report) {
    keep(*lists(save).mutable_robbattlerecord(), std::move(report));
}

void keepMineRobReport(PlayerSave& save, BattleReportMsg report) {
    keep(*lists(save).mutable_minerobrecord(), std::move(report));
}

std::optional<BattleReportMsg> challengeThePlayer(PlayerSave& save, const OtherPlayer& rival,
                                                  std::int64_t seed) {
    PlayerBattle fought;
    try {
        // The rival comes first as the attacker, so won() below tells whether the rival won. The
        // seed is the caller's to advance.
        fought = fightPlayers(battlePlayerOf(rival), battlePlayerOf(save), seed);
    } catch (const BattleSetupError& error) {
        note("rivalChallenges: the battle cannot be built: " + std::string(error.what()));
        return std::nullopt;
    }
    // The save must hold a role here, as playerinfo is read without a check.
    const PlayerInfoMsg& own = *save.playerinfo;
    BattleReportMsg report =
        playerReport(fought, {rival.playerID, rival.name, own.playerid(), own.name()}, nowSeconds());
    settleArenaPlaces(save, rival.playerID, false, fought.won());
    // Passed as a copy, because the same report is also returned.
    keepArenaReport(save, report);
    return report;
}

BattleReportListMsg arenaReports(const PlayerSave& save) {
    // The save is const, so a missing record yields an empty list instead of being created.
    return save.battleRecords ? save.battleRecords->pvpbattlerecord() : BattleReportListMsg();
}

} // namespace loopback
