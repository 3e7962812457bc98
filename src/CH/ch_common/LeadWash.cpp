#include "CH/ch_common/LeadWash.h"

#include "CH/ch_common/DeityLead.h"
#include "CH/services/RuleServices.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kOffsetCount = 11; // -5 .. +5
constexpr int kLowestOffset = -5;
using WeightRow = std::array<int, kOffsetCount>;

// Rows by current quality 1 to 5; columns are the offsets -5 to +5.
constexpr std::array<WeightRow, 5> kNormalWeights = {{
    {0, 0, 500, 750, 1000, 1000, 2500, 2000, 1250, 750, 250},
    {0, 50, 550, 800, 1300, 1000, 2300, 1800, 1200, 750, 250},
    {25, 75, 650, 900, 1500, 1000, 2000, 1750, 1100, 750, 250},
    {75, 150, 700, 1000, 1500, 1000, 2150, 1575, 1000, 650, 200},
    {75, 150, 700, 1000, 1500, 1000, 2150, 1575, 1000, 650, 200},
}};

constexpr std::array<WeightRow, 5> kAdvancedWeights = {{
    {0, 0, 150, 350, 550, 500, 1250, 2250, 2750, 1500, 700},
    {0, 50, 200, 500, 700, 500, 1350, 2000, 2500, 1500, 700},
    {25, 75, 450, 750, 900, 500, 1350, 1750, 2000, 1500, 700},
    {50, 150, 550, 850, 1150, 500, 2450, 1200, 1300, 1100, 700},
    {50, 150, 550, 850, 1150, 500, 2450, 1200, 1300, 1100, 700},
}};

// How hard nearness to the next quality pushes towards losses, by current quality.
constexpr std::array<double, 5> kLossPressure = {1000, 2000, 3500, 5000, 7000};
// Share of that pressure each loss offset -5 .. -1 receives.
constexpr std::array<double, 5> kLossShare = {0.1, 0.1, 0.2, 0.2, 0.4};

// A broken generator that keeps naming the zero offsets must not hang the server.
constexpr int kMaxWashRounds = 100;

int requirementOf(const DeityLeadRow& row, DeityStat stat) {
    switch (stat) {
    case DeityStat::hp:
        return row.hp;
    case DeityStat::atk:
        return row.atk;
    case DeityStat::def:
        return row.def;
    }
    return 0;
}

// The walk goes from -5 up to +5: the order is part of the rule, since the server draws the
// same number and must land on the same offset.
int offsetAt(const WeightRow& weights, int drawn) {
    for (int i = 0; i < kOffsetCount; ++i) {
        if (drawn <= weights[static_cast<std::size_t>(i)]) {
            return kLowestOffset + i;
        }
        drawn -= weights[static_cast<std::size_t>(i)];
    }
    return kLowestOffset + kOffsetCount - 1; // not reached: ruleRandom keeps 1 <= drawn <= total
}

} // namespace

std::optional<int> ch_getWashResultDataRandom(int step, int quality, bool useGem, double accumulated,
                                              DeityStat stat) {
    if (quality < 1 || quality > 5 || !std::isfinite(accumulated)) {
        return std::nullopt;
    }
    const auto row = static_cast<std::size_t>(quality - 1);
    const WeightRow& table = useGem ? kAdvancedWeights[row] : kNormalWeights[row];
    const double requirement = requirementOf(*ch_getDeityLeadInfo(quality + 1, 0), stat);

    // Fresh weights every roll: the adjustment never touches the stored table.
    WeightRow weights = table;
    double total = 0;
    for (std::size_t i = 0; i < kOffsetCount; ++i) {
        double weight = table[i];
        if (i < kLossShare.size()) {
            // Left to right in double precision, as the server evaluates it.
            weight += std::floor(accumulated / requirement * kLossPressure[row] * kLossShare[i]);
        }
        if (weight < 0 || weight > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        weights[i] = static_cast<int>(weight);
        total += weight;
    }
    if (total < 1 || total > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return offsetAt(weights, ruleRandom(1, static_cast<int>(total))) * step;
}

std::optional<WashResult> ch_getWashResultData(int quality, bool useGem, double accumulatedHp,
                                               double accumulatedAtk, double accumulatedDef) {
    for (int round = 0; round < kMaxWashRounds; ++round) {
        const auto hp = ch_getWashResultDataRandom(5, quality, useGem, accumulatedHp, DeityStat::hp);
        const auto atk = ch_getWashResultDataRandom(1, quality, useGem, accumulatedAtk, DeityStat::atk);
        const auto def = ch_getWashResultDataRandom(1, quality, useGem, accumulatedDef, DeityStat::def);
        if (!hp || !atk || !def) {
            return std::nullopt;
        }
        if (*hp != 0 || *atk != 0 || *def != 0) {
            return WashResult{*hp, *atk, *def};
        }
    }
    return std::nullopt;
}
