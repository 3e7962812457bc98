/*
 * Answers questions about checkpoints and maps from the loaded tables and the given records,
 * changing neither. getMapType and checkNextMapExsit share the two range tests, so they agree on
 * which ids are maps.
 */
#include "common/logic/checkpoint/CheckpointRules.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

namespace {

constexpr int kEliteMapBase = 100;

bool isNormalMap(int mapId) {
    return mapId >= 1 && mapId <= VAR_MAP_NUM;
}
bool isEliteMap(int mapId) {
    return mapId >= kEliteMapBase + 1 && mapId <= kEliteMapBase + VAR_MAP_NUM;
}

} // namespace

bool checkLevelOpenned(const CheckpointRow& checkpoint, const CheckpointRecords& records) {
    for (int id : checkpoint.unlockID) {
        // An id of 0 sets no condition, so an empty list or one of zeros leaves the checkpoint
        // open.
        if (id != 0 && !records.contains(id)) {
            return false;
        }
    }
    return true;
}

int getMapStarsNumber(int mapId, const CheckpointRecords& records) {
    auto map = g_checkpoints.find(mapId);
    if (map == g_checkpoints.end()) {
        return 0;
    }
    int stars = 0;
    for (const CheckpointRow* checkpoint : map->second) {
        // A checkpoint without a record adds nothing.
        if (auto record = records.find(checkpoint->id); record != records.end()) {
            stars += record->second.stars;
        }
    }
    return stars;
}

std::optional<Enum_MapType> getMapType(int mapId) {
    if (isNormalMap(mapId)) {
        return Enum_MapType::Normal;
    }
    if (isEliteMap(mapId)) {
        return Enum_MapType::Elite;
    }
    return std::nullopt;
}

bool checkNextMapExsit(int mapId) {
    // The id after the last map of a range lies in neither range, so the answer there is false.
    return isNormalMap(mapId + 1) || isEliteMap(mapId + 1);
}
