/*
 * Finds the login award of a day by folding the later days onto a repeating block of lists. Every
 * day in range therefore maps to one of the stored lists, and the caller gets its own copy.
 */
#include "CH/ch_activity/LoginAward.h"

#include "CH/ch_activity/LootMaking.h"
#include "common/logic/define/Constants.h"

#include <array>
#include <cstddef>

namespace {

using namespace loot;

constexpr int kFirstRepeatedDay = 8;
// The days before the first repeated one plus this count must equal the number of stored lists, 7
// + 10 = 17, or the index below could leave the array.
constexpr int kRepeatedDays = 10;

// Days 1 to 17, gems first.
const std::array<LootList, 17>& dayLists() {
    static const std::array<LootList, 17> lists = {{
        {gems(100), item(5002, 10), equipment(3007)},
        {gems(250), item(5002, 25), equipment(4007), hero(40600)},
        {gems(100), gold(100000), equipment(1007), equipment(2007)},
        {gems(100), item(5002, 50), treasure(3001, 5), treasure(2009, 1)},
        {gems(100), item(5313, 5), item(5303, 5), treasure(1010, 1)},
        {gems(100), item(5002, 50), item(5201, 5), item(5204, 5)},
        {gems(250), gold(250000), item(5002, 50), equipment(4010)},
        {gems(50), gold(10000), item(5104, 5), item(5311, 1)},
        {gems(50), gold(50000), item(5104, 5), item(5312, 1)},
        {gems(100), gold(10000), item(5104, 5), item(5204, 1)},
        {gems(50), gold(50000), item(5104, 5)},
        {gems(50), gold(10000), item(5104, 5)},
        {gems(50), gold(50000), item(5104, 5), item(5311, 1)},
        {gems(50), gold(10000), item(5104, 5), item(5312, 1)},
        {gems(100), gold(50000), item(5104, 5), item(5204, 1)},
        {gems(50), gold(10000), item(5104, 5)},
        {gems(50), gold(50000), item(5104, 5)},
    }};
    return lists;
}

} // namespace

std::optional<LootList> ch_getLoginAward(int day) {
    if (day < 1 || day > VAR_LOGIN_AWARD_DAY) {
        return std::nullopt;
    }
    // Day 18 gives 8 + 10 % 10 = 8 and so starts the block again; day 60 gives 8 + 52 % 10 = 10.
    const int listedDay =
        day < kFirstRepeatedDay ? day : kFirstRepeatedDay + (day - kFirstRepeatedDay) % kRepeatedDays;
    return dayLists()[static_cast<std::size_t>(listedDay - 1)];
}
