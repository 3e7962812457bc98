/*
 * Pure calculations behind the recruit pages: callers pass in the clock and the record's values.
 */
#include "client/pages/recruit/RecruitRules.h"

#include "common/base/ServerNumbers.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMaxStars = 6;
constexpr double kStarGap = 5;

} // namespace

RecruitCountdown recruitCountdown(std::optional<std::int64_t> freeAt, double now) {
    const auto left = std::max<std::int64_t>(
        0, timeDifference(freeAt.value_or(0), static_cast<std::int64_t>(std::floor(now))));
    if (left == 0) {
        return {};
    }
    // With 3725 seconds left the text is "01:02:05".
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
    return {false, text.data()};
}

RecruitHint recruitHint(int gemRecruitCount) {
    // A count of 0 leaves VAR_SURE_ADVANCED_COUNT - 1 to make; once the count reaches that number,
    // none remain and sureNext is set.
    const int remaining = std::clamp(VAR_SURE_ADVANCED_COUNT - 1 - std::max(gemRecruitCount, 0), 0,
                                     VAR_SURE_ADVANCED_COUNT - 1);
    return {remaining == 0, remaining};
}

int recruitStarCount(int quality) {
    return std::clamp(quality + 2, 0, kMaxStars);
}

std::vector<double> recruitStarOffsets(int count, double starWidth) {
    std::vector<double> offsets;
    const double step = starWidth + kStarGap;
    // An odd row has a star on the centre, an even one straddles it. For width 40 the step is 45:
    // three stars give -45, 0, 45 and two give -22.5, 22.5.
    const double first = count % 2 == 1 ? -(count / 2) : 0.5 - (count / 2);
    for (int i = 0; i < count; ++i) {
        offsets.push_back(step * (first + i));
    }
    return offsets;
}
