#pragma once

// The loopback server's player: a small JSON file (docs/protocol.md, "The loopback game
// server"). "playerinfo" holds scalar fields of PlayerInfoMsg by their names, "heroes" and
// "items" lists of HeroMsg and ItemMsg scalars, "equipments" and "treasures" lists
// of EquipMsg and TreasureMsg scalars (heroID 0: unworn), "prolog" whether the opening story is due,
// "leadClassAttribute" and "washLeadResult" the lead wash's gains and pending result
// (HpAtkDefMsg scalars), "heroMatrix" a list of MatrixLevelMsg scalars, "rechargeExchange" the
// claimed limited-time tiers, "usedGiftCodes" the gift codes taken, "tasks" the task records of PlayerInfoMsg
// (taskInfo, dailyTaskRecord, experienceTaskRecord) in protobuf's JSON form. Without "playerinfo" the account
// has no role yet.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <playerinfo.pb.h>

namespace loopback {

struct PlayerSave {
    std::optional<PlayerInfoMsg> playerinfo;
    std::vector<HeroMsg> heroes;
    std::vector<ItemMsg> items;
    std::vector<EquipMsg> equipments;
    std::vector<TreasureMsg> treasures;
    bool prolog = false;
    std::optional<HpAtkDefMsg> leadClassAttribute;
    std::optional<HpAtkDefMsg> washLeadResult;
    std::vector<MatrixLevelMsg> heroMatrix;
    // The limited-time tiers claimed ("rechargeExchange": RechargeExchangeMsg scalars).
    std::vector<RechargeExchangeMsg> rechargeExchanges;
    // The gift codes taken already ("usedGiftCodes": texts); each is taken once.
    std::vector<std::string> usedGiftCodes;
    // Only the task fields are kept; they join the record push's player info.
    std::optional<PlayerInfoMsg> tasks;
};

// The save in a text; nothing, with one log line naming `where` and the key, when the text is
// no JSON object of that shape (an unknown field, a value of the wrong kind).
std::optional<PlayerSave> parseSave(std::string_view text, const std::string& where);
std::optional<PlayerSave> loadSave(const std::filesystem::path& path);

std::string saveText(const PlayerSave& save);
// Written atomically; false with a log line when it cannot be.
bool writeSave(const std::filesystem::path& path, const PlayerSave& save);

} // namespace loopback
