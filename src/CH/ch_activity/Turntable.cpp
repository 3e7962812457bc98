/*
 * Holds the event windows and prize wheels of two fruit machines as constants, and prices a
 * gem-wheel spin by first taking off the free turns. The wheels are rebuilt on each call, and a
 * slot number from the server is an index plus one.
 */
#include "CH/ch_activity/Turntable.h"

#include "CH/ch_activity/LootMaking.h"
#include "common/logic/define/Constants.h"

#include <algorithm>

using namespace loot;

EventWindow ch_getTruntableTime(int /*serverId*/) {
    return {{2015, 2, 2, 18, 0, 0}, {2015, 2, 11, 11, 59, 59}};
}

// Entry order is the wheel order, so moving an entry changes what a slot pays. The hero at 50 of
// 10000 has a 0.5% chance; raising one weight means lowering another to keep the sum.
std::vector<WeightedLoot> ch_getTurntableAward() {
    return {
        {hero(10200), 50},      {gold(100000), 250},   {item(120500, 5), 350}, {treasure(3001), 750},
        {item(120300, 5), 200}, {item(5104, 5), 1000}, {treasure(3002), 250},  {gems(15), 700},
        {hero(20500), 100},     {item(5105, 3), 1000}, {item(5321, 1), 200},   {gold(30000), 1700},
        {item(110400, 5), 200}, {item(5301, 1), 1500}, {gems(100), 250},       {treasure(3000), 1500},
    };
}

EventWindow ch_getGemTruntableTime(int /*serverId*/) {
    return {{2015, 4, 9, 8, 0, 0}, {2015, 4, 15, 23, 59, 59}};
}

std::vector<WeightedLoot> ch_getGemTurntableAward() {
    return {
        {equipment(1012), 25}, {gold(58888), 650},    {item(5500, 1), 150},  {treasure(3000), 1050},
        {equipment(2012), 25}, {item(5104, 5), 1000}, {treasure(3002), 500}, {item(5313, 1), 1300},
        {equipment(3012), 25}, {treasure(3001), 850}, {item(5321, 1), 450},  {gold(18888), 1700},
        {equipment(4012), 25}, {item(5201, 1), 600},  {gold(888888), 150},   {item(5312, 1), 1500},
    };
}

int ch_getGemTurntablePaidTurns(int turns, int freeTurns) {
    // Raising a negative count to 0 also keeps the bounds of the clamp below in order, which
    // std::clamp requires.
    const int paying = std::max(turns, 0);
    // Ten turns with 3 free leave 7 to pay, with 12 free leave 0, and with -1 free leave 10.
    return paying - std::clamp(freeTurns, 0, paying);
}

int ch_getGemTurntableCost(int turns, int freeTurns) {
    return VAR_TURNTABLE_GEM_COST * ch_getGemTurntablePaidTurns(turns, freeTurns);
}
