/*
 * Computes arena rewards from a rank along two separate paths: items come from a bracket table,
 * prestige from a piecewise linear formula. ch_getPvPRankReward joins the two, and
 * ch_PvpExtraAward walks the same table to build the reward page, so the page and the granted
 * items cannot drift apart. The public functions turn away ranks below 1 before the helpers see
 * them.
 */
#include "CH/ch_pvpRankReward/PvpRankReward.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kLowestPrestige = 300;

struct Bracket {
    int firstRank;
    int firstItem;
    int secondItem;
    int count;
    const char* banner;
};

// Brackets from the top; each runs from its first rank to the next bracket's.
constexpr std::array<Bracket, 10> kBrackets = {{
    {1, 5303, 5313, 5, "res/UI/doufa/img_diyiming.png"},
    {2, 5303, 5313, 3, "res/UI/doufa/img_dierming.png"},
    {3, 5303, 5313, 2, "res/UI/doufa/img_disanming.png"},
    {4, 5303, 5313, 1, "res/UI/doufa/img_4_10.png"},
    {11, 5302, 5312, 3, "res/UI/doufa/img_11_20.png"},
    {21, 5302, 5312, 2, "res/UI/doufa/img_21_50.png"},
    {51, 5302, 5312, 1, "res/UI/doufa/img_51_100.png"},
    {101, 5301, 5311, 3, "res/UI/doufa/img_101_200.png"},
    {201, 5301, 5311, 2, "res/UI/doufa/img_201_500.png"},
    {501, 5301, 5311, 1, "res/UI/doufa/img_500.png"},
}};

// The last bracket whose first rank is reached wins, so the table must stay in ascending order.
// Rank 15 passes 1, 2, 3, 4 and 11 and stops at the fifth entry. A rank below 1 would match
// nothing and get the top bracket, hence the checks in the callers.
const Bracket& bracketOf(int rank) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < kBrackets.size(); ++i) {
        if (rank >= kBrackets[i].firstRank) {
            found = i;
        }
    }
    return kBrackets[found];
}

LootList itemsOf(const Bracket& bracket) {
    return {{Enum_LootType::Item, bracket.firstItem, bracket.count},
            {Enum_LootType::Item, bracket.secondItem, bracket.count}};
}

// The tests run from the top rank down, so each line may assume that the ranks above it are gone.
// Rank 10 gives 2300 - 40 * 6 = 2060, and rank 11 starts the next line at 2050.
double linePrestige(int rank) {
    const double r = rank;
    if (rank == 1) {
        return 2500;
    }
    if (rank == 2) {
        return 2400;
    }
    if (rank == 3) {
        return 2350;
    }
    if (rank <= 10) {
        return 2300 - 40 * (r - 4);
    }
    if (rank <= 20) {
        return 2050 - 20 * (r - 11);
    }
    if (rank <= 50) {
        return 1850 - 10 * (r - 21);
    }
    if (rank <= 100) {
        return 1550 - 5 * (r - 51);
    }
    if (rank <= 200) {
        return 1300 - 3 * (r - 101);
    }
    if (rank <= 500) {
        return 1000 - (r - 201);
    }
    // The only line with fractions: rank 502 gives 699.9, which the caller rounds up to 700. It
    // reaches the floor of 300 at rank 4501.
    return 700 - 0.1 * (r - 501);
}

} // namespace

int ch_getPvPRankPesitge(int rank) {
    if (rank < 1) {
        return 0;
    }
    // At least 300 and between 300 and 2500, so the cast is exact.
    return static_cast<int>(std::ceil(std::max(linePrestige(rank), kLowestPrestige)));
}

PvpBaseAward ch_PvpBaseAward(int rank) {
    return {0, ch_getPvPRankPesitge(rank)};
}

LootList ch_getPvPExtraAward(int rank) {
    if (rank < 1) {
        return {};
    }
    return itemsOf(bracketOf(rank));
}

std::vector<PvpRewardRow> ch_PvpExtraAward() {
    std::vector<PvpRewardRow> rows;
    rows.reserve(kBrackets.size());
    for (const Bracket& bracket : kBrackets) {
        rows.push_back({bracket.banner, ch_getPvPExtraAward(bracket.firstRank)});
    }
    return rows;
}

LootList ch_getPvPRankReward(int rank) {
    if (rank < 1) {
        return {};
    }
    LootList reward = ch_getPvPExtraAward(rank);
    reward.push_back({Enum_LootType::Prestige, 0, ch_getPvPRankPesitge(rank)});
    return reward;
}
