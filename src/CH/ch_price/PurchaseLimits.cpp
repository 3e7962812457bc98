#include "CH/ch_price/PurchaseLimits.h"

#include <array>

namespace {

// Prices of purchases 1 to 12; the last entry is every later purchase.
constexpr std::array<int, 13> kStaminaPrices = {15, 15, 30, 30, 45, 60, 80, 100, 125, 150, 175, 200, 250};
constexpr std::array<int, 13> kVigourPrices = {15, 15, 30, 45, 60, 60, 60, 60, 60, 60, 60, 60, 60};

constexpr int kVigourPurchasesADay = 5;

// A count the server never sends (negative) pays the top price rather than a cheap one.
int priceOf(const std::array<int, 13>& prices, int boughtSoFar) {
    if (boughtSoFar < 0 || boughtSoFar >= static_cast<int>(prices.size())) {
        return prices.back();
    }
    return prices[static_cast<std::size_t>(boughtSoFar)];
}

} // namespace

int getEquipIntensifyVip() {
    return 0;
}

int ch_getBuyStaminaMaxCount(int vip) {
    return 2 * vip + 2;
}

int ch_getBuyStaminaCost(int boughtSoFar) {
    return priceOf(kStaminaPrices, boughtSoFar);
}

int ch_getBuyVigourMaxCount(int /*vip*/) {
    return kVigourPurchasesADay;
}

int ch_getBuyVigourCost(int boughtSoFar) {
    return priceOf(kVigourPrices, boughtSoFar);
}

int ch_getPvpMaxCount(int vip) {
    return 2 * vip + 2;
}

int ch_getBuyPvpCost(int boughtSoFar) {
    return 5 * boughtSoFar + 5;
}

int ch_getBuyCheckpointCount(int vip) {
    return vip;
}

int ch_getBuyCheckpointCost(int boughtSoFar) {
    return 15 * boughtSoFar + 15;
}
