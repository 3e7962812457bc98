#pragma once

// The battle kinds started from the server's start responses, the end reports as check
// messages, and claims and battle reports read from messages. Presence decides, never a
// comparison with 0: an absent field is not a field that says 0.

#include "common/logic/battle/Battle.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/battle/PvDBattle.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/battle/PvPBattle.h"

#include <memory>

#include <activity.pb.h>
#include <battle.pb.h>
#include <bossbattle.pb.h>
#include <faction.pb.h>
#include <floor.pb.h>
#include <mine.pb.h>
#include <playerinfo.pb.h>
#include <rank.pb.h>
#include <treasure.pb.h>

// The kinds as their start handlers build them, `type` set and initialised for the client.
// A response that cannot start its battle raises BattleSetupError.
std::unique_ptr<clsPvEBattle> startBattle(const battleResponse& response, const BattlePlayer& player);
std::unique_ptr<clsPvFBattle> startBattle(const floorResponse& response, const BattlePlayer& player);
std::unique_ptr<clsPvBBattle> startBattle(const bossBattleResponse& response, const BattlePlayer& player);
// The boss the world-boss start message fights: its death count and hit points, each absent
// when the message lacks it.
WorldBossInfo worldBossInfoOf(const bossBattleResponse& response);
std::unique_ptr<clsPvDBattle> startBattle(const ExpelResponse& response, const BattlePlayer& player);
std::unique_ptr<clsPvFbBattle> startBattle(const factionBossResponse& response, const BattlePlayer& player);
// startBattle's initialisation, for a caller that places the battle first.
void initClanBossBattle(clsPvFbBattle& battle, const factionBossResponse& response,
                        const BattlePlayer& player);
// A keeper battle when the response names a keeper, else a battle against the player's line-up.
// An id names one only when it is present and not 0: a player rob whose response carries
// keeperID 0 fights the player.
std::unique_ptr<clsBattle> startBattle(const robResponse& response, const BattlePlayer& player);
// startBattle's two steps, for a caller that must place the battle before it is initialised: the
// kind typed "rob" (nullptr when the response names neither a keeper nor a player), then its
// initialisation from the response.
std::unique_ptr<clsBattle> robBattleOf(const robResponse& response);
void initRobBattle(clsBattle& battle, const robResponse& response, const BattlePlayer& player);
std::unique_ptr<clsPvPBattle> startBattle(const rankBattleResponse& response, const BattlePlayer& player);
std::unique_ptr<clsPvPBattle> startBattle(const mineRobResponse& response, const BattlePlayer& player);
// What a replay of an arena, robbing or mine-robbing report is rebuilt from, and the replay.
BattleRecord reportRecord(const BattleReportMsg& report);
std::unique_ptr<clsPvPBattle> replayReport(const BattleReportMsg& report);

// The check message of an end report ("battleCheck", "expBattleCheck", "floorCheck",
// "ExpelCheck"), or null for another name.
std::unique_ptr<google::protobuf::Message> checkMessage(const BattleEndReport& report);
// The claim a check message carries.
BattleClaim claimOf(const battleCheck& message);
BattleClaim claimOf(const expBattleCheck& message);
BattleClaim claimOf(const floorCheck& message);
BattleClaim claimOf(const ExpelCheck& message);

std::vector<PvPFighter> lineupOf(const google::protobuf::RepeatedPtrField<LineupEntryMsg>& entries);
