/*
 * Prices a bank use from the uses so far, then lets a critical roll multiply the gold. The roll
 * leaves the gem price as it is.
 */
#include "CH/ch_activity/Bank.h"

#include "CH/services/RuleServices.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <cstddef>

namespace {

// The price list ends at use 50; later uses pay as use 50.
constexpr int kLastPricedUse = 49;
constexpr int kLowestGem = 5;
constexpr int kHighestGem = 200;
constexpr int kFallbackGold = 10000;

} // namespace

int ch_getBankCount(int vip) {
    if (vip < 0 || vip > VAR_VIP_MAXLEVEL) {
        return 3;
    }
    return VAR_GoldConvert_Count[static_cast<std::size_t>(vip)];
}

// With n = 0 this gives 5 gems and (17500 + 2500) * 2 = 40000 gold. The gems stop at 200 from n =
// 39, while the gold still grows by 50 a use up to n = 49.
BankExchange ch_bankCostGemAndGainGold(int usesSoFar) {
    const long long n = std::min(usesSoFar, kLastPricedUse);
    const long long gems = n < 0 ? kLowestGem : std::min<long long>(kLowestGem * (n + 1), kHighestGem);
    const long long gold = (17500 + gems * 500 + n * 25) * 2;
    return {static_cast<int>(gems), gold > 0 ? static_cast<int>(gold) : kFallbackGold};
}

BankCriticalGold ch_getBankCriticalGold(double bonus, int usesSoFar) {
    const int gold = ch_bankCostGemAndGainGold(usesSoFar).gold;
    const int roll = ruleRandom(1, 1000);
    int multiplier = 1;
    // A bonus of 10 gives times 5 for rolls 1 to 15 and times 2 for 16 to 215.
    if (roll <= 5 + bonus) {
        multiplier = 5;
    } else if (roll <= 105 + 11 * bonus) {
        multiplier = 2;
    }
    return {gold * multiplier, multiplier};
}
