/*
 * Maps a chapter id to a word name and a bit, then reads or changes that bit in the account table
 * of g_localRepository. Setters flush the repository after a change, and readers treat absent data
 * as a clear bit. The star-chest check is separate: it compares g_User's records with the
 * chapter's reward tiers and stores nothing.
 */
#include "client/pages/campaign/chapter/ChapterFlags.h"

#include "CH/ch_mapReward/MapReward.h"
#include "client/user/ClientUser.h"
#include "common/base/Convert.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "platform/host/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr int kEliteMapBase = 100;
constexpr int kChestCount = 3;

enum class FlagKind { Tip, FirstEnter };

struct FlagBit {
    std::string key;
    int bit;
};

// The word and bit of a normal or elite chapter; nothing for chapter 99 and other ids.
std::optional<FlagBit> flagBitOf(FlagKind kind, int mapId) {
    const std::optional<Enum_MapType> type = getMapType(mapId);
    if (!type) {
        return std::nullopt;
    }
    const bool normal = *type == Enum_MapType::Normal;
    const std::string word = kind == FlagKind::Tip ? "MapTipFlags" : "MapFirstEnterFlags";
    // Chapter 3 gives "normalMapTipFlags" and bit 2 for a tip; elite chapter 103 gives
    // "eliteMapTipFlags" and 103 - 100 - 1 = 2 as well, the separate words keeping them apart.
    return FlagBit{(normal ? "normal" : "elite") + word, normal ? mapId - 1 : mapId - kEliteMapBase - 1};
}

// A missing table or a value that is not a number reads as 0, so a new account starts with its
// flags clear.
std::int64_t storedWord(const Value& account, const std::string& key) {
    const Value word = account.isTable() ? account.get(key) : Value();
    return word.isNumber() ? static_cast<std::int64_t>(toint(word.asNumber())) : 0;
}

bool isBitSet(FlagKind kind, int mapId) {
    const std::optional<FlagBit> flag = flagBitOf(kind, mapId);
    if (!flag) {
        return false;
    }
    // The shift binds tighter than the mask. With word 5, bit 2 gives 5 >> 2 = 1 and is set, while
    // bit 1 gives 2 & 1 = 0 and is clear.
    return (storedWord(g_localRepository.accountTable(), flag->key) >> flag->bit & 1) != 0;
}

void setBit(FlagKind kind, int mapId) {
    const Value account = g_localRepository.accountTable();
    if (const std::optional<FlagBit> flag = flagBitOf(kind, mapId)) {
        if (!account.isTable()) {
            host::logLine("chapter flags: no account table in " + g_localRepository.path().string() + ", " +
                          flag->key + " not stored");
            return;
        }
        // The other bits are kept and a repeated call changes nothing: word 5 with bit 1 becomes 5
        // | 2 = 7.
        account.set(flag->key,
                    static_cast<double>(storedWord(account, flag->key) | std::int64_t{1} << flag->bit));
    }
    g_localRepository.flush();
}

// Chapter 99 has no bit in the stored words; its notice is remembered for the run, so it does
// not come back at every refresh once the chapter is cleared.
bool g_specialMapTipShown = false;

bool isSpecialMap(int mapId) {
    return mapId == 99;
}

} // namespace

bool checkMapHaveShowedTip(int mapId) {
    return isSpecialMap(mapId) ? g_specialMapTipShown : isBitSet(FlagKind::Tip, mapId);
}

void setMapHaveShowedTip(int mapId) {
    if (isSpecialMap(mapId)) {
        g_specialMapTipShown = true;
    }
    setBit(FlagKind::Tip, mapId);
}

bool checkMapFirstEnter(int mapId) {
    // The first test keeps ids without a word from counting as new, since isBitSet also answers
    // false for them.
    return flagBitOf(FlagKind::FirstEnter, mapId) && !isBitSet(FlagKind::FirstEnter, mapId);
}

void setMapFirstEnter(int mapId) {
    setBit(FlagKind::FirstEnter, mapId);
}

bool checkMapReward(int mapId) {
    const int stars = g_User.checkpointRecords ? getMapStarsNumber(mapId, *g_User.checkpointRecords) : 0;
    int claimed = 0;
    if (g_User.mapRewardRecords) {
        if (const auto record = g_User.mapRewardRecords->find(mapId);
            record != g_User.mapRewardRecords->end()) {
            claimed = record->second.flag;
        }
    }
    const std::vector<RewardTier> tiers = ch_mapReward(mapId);
    for (int chest = 1; chest <= kChestCount && chest <= static_cast<int>(tiers.size()); ++chest) {
        // Chests count from 1 in the record too, so bit 0 is not read. A flag of 2 means chest 1
        // is claimed (2 >> 1 & 1 = 1) and chest 2 is not.
        if (tiers[static_cast<std::size_t>(chest - 1)].threshold <= stars && (claimed >> chest & 1) == 0) {
            return true;
        }
    }
    return false;
}
