/*
 * Keeps the contents of the gift packs in a table keyed by item id, which findGiftPack searches.
 * The table is built on first use and then stays unchanged for the rest of the program. Packs 5400
 * to 5410 are written out in full, and the later ones come from growthPack.
 */
#include "CH/ch_useItem/GiftPacks.h"

#include "CH/ch_activity/LootMaking.h"

#include <map>

namespace {

using namespace loot;

// Packs 5411 to 5420 differ only in their counts of item 5001, the chest and key, and the
// last two entries.
GiftPack growthPack(int pills, int chests, int extras) {
    return {25000,
            {item(5104, 5), item(5001, pills), item(5313, chests), item(5303, chests), item(5321, extras),
             item(5204, extras)}};
}

const std::map<int, GiftPack>& packs() {
    // Ids must be unique, since a map would keep just one of two entries with the same key.
    static const std::map<int, GiftPack> table = {
        {5400, {10000, {item(5204, 1), item(5312, 1), item(5302, 1)}}},
        {5401, {20000, {item(5204, 1), item(5313, 1), item(5303, 1), equipment(2006)}}},
        {5402, {30000, {item(5204, 1), item(5313, 1), item(5303, 1), equipment(4006)}}},
        {5403, {50000, {item(5204, 1), item(5313, 1), item(5303, 1), hero(20200)}}},
        {5404, {100000, {item(5204, 3), item(5313, 3), item(5303, 3), equipment(3009)}}},
        {5405, {100000, {item(5204, 3), item(5313, 3), item(5303, 3), hero(10400)}}},
        {5406, {100000, {item(5204, 3), item(5313, 3), item(5303, 3), equipment(1012)}}},
        {5407, {100000, {item(5204, 3), item(5313, 3), item(5303, 3), hero(30300)}}},
        {5408, {250000, {item(5204, 5), item(5313, 10), item(5303, 10), hero(30300)}}},
        {5409, {250000, {item(5204, 5), item(5313, 20), item(5303, 20), hero(30300)}}},
        {5410, {250000, {item(5204, 5), item(5313, 20), item(5303, 20), hero(30300, 2)}}},
        {5411, growthPack(5, 1, 1)},
        {5412, growthPack(10, 1, 1)},
        {5413, growthPack(15, 1, 1)},
        {5414, growthPack(20, 1, 1)},
        {5415, growthPack(30, 3, 2)},
        {5416, growthPack(30, 3, 2)},
        {5417, growthPack(30, 3, 2)},
        {5418, growthPack(40, 5, 3)},
        {5419, growthPack(40, 5, 3)},
        {5420, growthPack(40, 5, 3)},
    };
    return table;
}

} // namespace

const GiftPack* findGiftPack(int itemConfigId) {
    const auto found = packs().find(itemConfigId);
    // The pointer leads into the static table, so it stays valid and is not the caller's to free;
    // null means the item is not a pack in this table.
    return found == packs().end() ? nullptr : &found->second;
}
