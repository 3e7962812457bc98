/*
 * Holds the daily lists of the new-year award and the window in which they can be claimed. The two
 * are independent: looking up a day's list does not check the date, so the caller has to test the
 * window itself.
 */
#include "CH/ch_activity/NewYear.h"

#include "CH/ch_activity/LootMaking.h"

#include <array>
#include <cstddef>

namespace {

using namespace loot;

const std::array<LootList, 11>& dayLists() {
    static const std::array<LootList, 11> lists = {{
        {gold(18888), item(5312, 1), item(5302, 1), item(130800, 5)},
        {gold(28888), item(5312, 1), item(5302, 1), item(130800, 5)},
        {gems(88), item(5313, 2), item(5303, 2), item(130800, 6)},
        {gems(88), item(5313, 2), item(5303, 2), item(130800, 6)},
        {gems(58), item(5313, 1), item(5303, 1), item(130800, 6)},
        {gems(58), item(5313, 1), item(5303, 1), item(130800, 6)},
        {gold(18888), item(5313, 1), item(5303, 1), item(130800, 6)},
        {gold(28888), item(5313, 1), item(5303, 1)},
        {gold(18888), item(5312, 1), item(5302, 1)},
        {gold(28888), item(5312, 1), item(5302, 1)},
        {gold(18888), item(5312, 1), item(5302, 1)},
    }};
    return lists;
}

} // namespace

EventWindow ch_getNewyearTime(int /*serverId*/) {
    // The window spans eleven calendar days, one for each list, so a change to its length calls
    // for a matching change to the lists.
    return {{2015, 2, 16, 0, 0, 0}, {2015, 2, 26, 23, 59, 59}};
}

std::optional<LootList> ch_getNewyearAward(int day) {
    // The limit comes from the table's size and follows it when lists are added or removed.
    if (day < 1 || day > static_cast<int>(dayLists().size())) {
        return std::nullopt;
    }
    return dayLists()[static_cast<std::size_t>(day - 1)];
}
