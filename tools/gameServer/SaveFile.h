#pragma once

// The loopback server's player: a small JSON file (docs/protocol.md, "The loopback game
// server"). "playerinfo" holds scalar fields of PlayerInfoMsg by their names, "heroCollection"
// its album collection (herocollection, partner kinds), "heroes" and
// "items" lists of HeroMsg and ItemMsg scalars, "equipments" and "treasures" lists
// of EquipMsg and TreasureMsg scalars (heroID 0: unworn), "prolog" whether the opening story is due,
// "leadClassAttribute" and "washLeadResult" the lead wash's gains and pending result
// (HpAtkDefMsg scalars), "heroMatrix" a list of MatrixLevelMsg scalars, "rechargeExchange" the
// claimed limited-time tiers, "usedGiftCodes" the gift codes taken, "tasks" the task records of PlayerInfoMsg
// (taskInfo, dailyTaskRecord, experienceTaskRecord) in protobuf's JSON form, "checkpointRecords" and
// "mapRewardRecords" the campaign's records (CheckpointRecordMsg, MapRewardRecordMsg scalars),
// "checkpointStarAwardRecord" the star-total thresholds claimed, "shops" the shop records
// (goodsBuyRecord, giftBagBuyRecord, specialShop, soulShop) in protobuf's JSON form and "shopDay"
// the day the purchase record counts, "battleRecords" the report lists (PvPBattleRecord,
// robBattleRecord, mineRobRecord) in protobuf's JSON form, "mine" the mine's records (mineInfo,
// mineTargetList) in protobuf's JSON form, "otherPlayers" the other players
// the server keeps (OtherPlayer) and "arenaRank" the player's own place in the arena. Without
// "playerinfo" the account has no role yet.

#include "tools/gameServer/ClanRecord.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <bossbattle.pb.h>
#include <playerinfo.pb.h>

namespace loopback {

// Another player: what the boards, the profile card and the arena show of them, and their line-up
// ("lineup": HeroMsg scalars with positions 1 to 6), which the arena and robbing fight.
struct OtherPlayer {
    std::int64_t playerID = 0;
    std::string name;
    int role = 1; // 1 male, else female
    int level = 1;
    int vip = 0;
    int charm = 0;
    int checkpointStars = 0;
    int heroCollection = 0;
    // The best tower floor they reached; 0: none.
    int maxFloorLevel = 0;
    // Their place in the arena, from 1; the places of all players differ.
    int arenaRank = 0;
    std::vector<HeroMsg> lineup;
};

struct PlayerSave {
    std::optional<PlayerInfoMsg> playerinfo;
    std::vector<HeroMsg> heroes;
    std::vector<ItemMsg> items;
    // The fragment stacks of partners, equipment and treasures ("heroChips", "equipChips",
    // "treasureChips": ItemMsg scalars).
    std::vector<ItemMsg> heroChips;
    std::vector<ItemMsg> equipChips;
    std::vector<ItemMsg> treasureChips;
    std::vector<EquipMsg> equipments;
    std::vector<TreasureMsg> treasures;
    bool prolog = false;
    std::optional<HpAtkDefMsg> leadClassAttribute;
    std::optional<HpAtkDefMsg> washLeadResult;
    // The pill furnace ("danMakeRecord": DanMakeRecordMsg scalars); absent: idle.
    std::optional<DanMakeRecordMsg> danMakeRecord;
    // The world boss ("worldBoss": WorldBossRecordMsg scalars; absent: no fight yet) and the
    // damage of the fight it holds ("worldBossHarms": BossRankMsg scalars, rank unused).
    std::optional<WorldBossRecordMsg> worldBoss;
    std::vector<BossRankMsg> worldBossHarms;
    std::vector<MatrixLevelMsg> heroMatrix;
    // The limited-time tiers claimed ("rechargeExchange": RechargeExchangeMsg scalars).
    std::vector<RechargeExchangeMsg> rechargeExchanges;
    // The gift codes taken already ("usedGiftCodes": texts); each is taken once.
    std::vector<std::string> usedGiftCodes;
    // Only the task fields are kept; they join the record push's player info.
    std::optional<PlayerInfoMsg> tasks;
    // The campaign: a record per checkpoint won, the chest flags of each chapter, the star-total
    // thresholds claimed.
    std::vector<CheckpointRecordMsg> checkpointRecords;
    std::vector<MapRewardRecordMsg> mapRewardRecords;
    std::vector<int> checkpointStarAwards;
    // Only the shop records are kept; they join the record push's player info.
    std::optional<PlayerInfoMsg> shops;
    // The day (whole days since 1970, UTC) whose purchases goodsBuyRecord counts.
    std::int64_t shopDay = 0;
    // Only the battle report lists are kept; they join the record push's player info.
    std::optional<PlayerInfoMsg> battleRecords;
    // Only the mine's records are kept ("mine": mineInfo, mineTargetList); they join the record
    // push's player info.
    std::optional<PlayerInfoMsg> mine;
    // Absent: the server's five default players (OtherPlayers.h); present, even empty, as kept.
    std::optional<std::vector<OtherPlayer>> otherPlayers;
    // The player's place in the arena; 0: after every other player.
    int arenaRank = 0;
    // The clans ("clans", ClanRecord.h); the player's own is the one listing them as a member.
    std::vector<Clan> clans;
};

// The save in a text; nothing, with one log line naming `where` and the key, when the text is
// no JSON object of that shape (an unknown field, a value of the wrong kind).
std::optional<PlayerSave> parseSave(std::string_view text, const std::string& where);
std::optional<PlayerSave> loadSave(const std::filesystem::path& path);

std::string saveText(const PlayerSave& save);
// Written atomically; false with a log line when it cannot be.
bool writeSave(const std::filesystem::path& path, const PlayerSave& save);

} // namespace loopback
