#pragma once

// Checkpoints and maps: whether a checkpoint is open, the stars of a map, the kind of a map
// and whether a next map exists. Normal maps are 1 to VAR_MAP_NUM, elite maps 101 to
// 100 + VAR_MAP_NUM; the world map's map 99 is neither.

#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Enums.h"

#include <optional>

// True when every non-zero id of the checkpoint's `unlockID` has a record.
bool checkLevelOpenned(const CheckpointRow& checkpoint, const CheckpointRecords& records);

// The stars recorded on the map's checkpoints (0 for a map without checkpoints).
int getMapStarsNumber(int mapId, const CheckpointRecords& records);

std::optional<Enum_MapType> getMapType(int mapId);

// True when map id + 1 is a normal or an elite map.
bool checkNextMapExsit(int mapId);
