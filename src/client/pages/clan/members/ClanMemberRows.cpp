/*
 * Orders the member rows and words the time since a member's last login.
 */
#include "client/pages/clan/members/ClanMemberRows.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

} // namespace

void sortMemberRows(std::vector<FactionMember>& rows) {
    std::ranges::sort(rows, [](const FactionMember& a, const FactionMember& b) {
        // Negating the level makes the ascending comparison put higher levels first.
        return std::tuple(a.position, -a.level, a.playerID) < std::tuple(b.position, -b.level, b.playerID);
    });
}

std::string lastLoginText(std::optional<std::int64_t> lastLoginTime, double now) {
    const double since = lastLoginTime ? now - static_cast<double>(*lastLoginTime) : 0;
    // Rounds down, so 1.5 days gives 1; a future time gives a negative number and falls under
    // today.
    const double days = std::floor(since / kSecondsPerDay);
    if (days < 1) {
        return "今天";
    }
    return std::to_string(static_cast<std::int64_t>(days)) + "天前";
}
