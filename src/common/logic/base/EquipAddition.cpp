/*
 * Sums the bonuses of what a partner wears into one FightingValue. getEquipAddition() goes through
 * the equipment first, counting suit pieces on the way, then adds the suit bonuses and last the
 * treasures, each through getOneTreasureAddition(). The sum stays absent until something is added,
 * so lists holding only unknown types also give nothing.
 */
#include "common/logic/base/EquipAddition.h"

#include "common/logic/config/GameData.h"
#include "common/logic/group/Growth.h"
#include "common/logic/rules/TreasureLevel.h"
#include "platform/host/core/Log.h"

#include <map>
#include <string>

namespace {

void addTo(std::optional<FightingValue>& sum, const FightingValue& part) {
    // The first part is taken as it is, which lets the caller tell "nothing worn" from a sum of
    // zeros.
    sum = sum ? fightingValue_add(*sum, part) : part;
}

const FightingValue* recordOf(int fightingValueId) {
    const FightingValueRow* row = g_fightingValueConfig.find(fightingValueId);
    return row != nullptr ? &row->value : nullptr;
}

} // namespace

std::optional<FightingValue> getEquipAddition(const std::vector<EquipEntry>& equipment,
                                              const std::vector<TreasureEntry>& treasures) {
    std::optional<FightingValue> sum;
    std::map<int, int> suitPieces; // by suit id, so suits add in a fixed order
    for (const EquipEntry& entry : equipment) {
        const EquipmentRow* row = g_equipDataConfig.find(entry.type);
        if (row == nullptr) {
            host::logLine("equipment " + std::to_string(entry.type) + " has no row; it adds nothing");
            continue;
        }
        addTo(sum, fightingValue_add(row->fightingValue->value, equipGroup(entry.type, entry.lev)));
        if (row->suit != 0) {
            // Counts entries, not distinct types, so the same piece worn twice counts as two.
            ++suitPieces[row->suit];
        }
    }
    for (const auto& [suitId, pieces] : suitPieces) {
        const SuitEquipRow* suit = g_equipSuitDataConfig.find(suitId);
        // Two pieces use the first bonus, three the second, four the third.
        std::size_t bonus = static_cast<std::size_t>(pieces - 2);
        // A single piece makes the index wrap round to a huge value, which the first test rejects.
        // Five pieces ask for index 3; a suit with only three bonuses then adds nothing and does
        // not fall back to the third.
        if (pieces < 2 || suit == nullptr || bonus >= suit->fightingValues.size()) {
            continue;
        }
        if (const FightingValue* record = recordOf(suit->fightingValues[bonus])) {
            addTo(sum, *record);
        }
    }
    for (const TreasureEntry& entry : treasures) {
        const TreasureRow* row = g_treasureDataConfig.find(entry.type);
        if (row == nullptr) {
            host::logLine("treasure " + std::to_string(entry.type) + " has no row; it adds nothing");
            continue;
        }
        addTo(sum, getOneTreasureAddition(entry.level, *row, true));
    }
    return sum;
}

FightingValue getOneTreasureAddition(int level, const TreasureRow& treasure, bool withThresholds) {
    // A row without a base record (a table that leaves it out) starts from nothing.
    FightingValue record =
        treasure.fightingValue != nullptr ? treasure.fightingValue->value : FightingValue{};
    // Looked up once, ahead of the loop. Level 3 adds it three times, and level 0 or below leaves
    // the base record alone.
    const FightingValue* perLevel = recordOf(treasure.updateAttribute);
    // One addition per level, in this order: the server adds the same way.
    for (int i = 0; i < level; ++i) {
        record = fightingValue_add(record, perLevel);
    }
    if (withThresholds) {
        auto [first, second] = ch_treasureAttributeCondition(treasure.quality);
        // The two thresholds are tested separately, so a level that reaches both gets both
        // records.
        if (level >= first) {
            record = fightingValue_add(record, recordOf(treasure.attribute1));
        }
        if (level >= second) {
            record = fightingValue_add(record, recordOf(treasure.attribute2));
        }
    }
    return record;
}
