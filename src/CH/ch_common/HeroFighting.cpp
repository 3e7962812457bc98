/*
 * Condenses an attribute record into one number: attack, defence and a fifth of hp are scaled by
 * the chosen factor, and the other attributes are added unscaled.
 */
#include "CH/ch_common/HeroFighting.h"

#include <array>
#include <cmath>

std::optional<double> ch_getHeroFighting(const FightingValue& a, int factorIndex) {
    constexpr std::array<double, 4> kFactors = {0.973, 1, 1.018, 1.079};
    if (factorIndex < 1 || factorIndex > static_cast<int>(kFactors.size())) {
        return std::nullopt;
    }
    // Index 3 is 1.018: atk 100, def 50, hp 500 and nothing else give 250 * 1.018 = 254.5, rounded
    // up to 255.
    const double factor = kFactors[static_cast<std::size_t>(factorIndex - 1)];
    using F = FvField;
    // The server computes this in the same order: do not reorder.
    return std::ceil((a.get(F::atk) + a.get(F::def) + a.get(F::hp) / 5) * factor + a.get(F::hit) +
                     a.get(F::dodge) + a.get(F::critical) + a.get(F::criticalTimes) / 5 +
                     a.get(F::withstand) / 2 + a.get(F::anti_withstand) / 2 + a.get(F::anti_critiTimes) / 5);
}
