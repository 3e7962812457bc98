/*
 * Checks the two rules behind the clan's member rows: the order they are sorted into and the
 * wording of a member's last login. Both are called directly on plain values, with the present
 * time passed in, so no page or server is needed.
 */
#include "client/pages/clan/members/ClanMemberRows.h"

#include <gtest/gtest.h>

namespace {

constexpr double kHour = 60 * 60;

FactionMember member(std::int64_t id, int position, int level) {
    FactionMember row;
    row.playerID = id;
    row.position = position;
    row.level = level;
    return row;
}

} // namespace

TEST(ClanMemberRows, FounderFirstThenOfficesThenHigherLevels) {
    // Player 6 stands before 5 with equal position and level, so only the id rule can swap them.
    // Position counts upwards from the founder's 1, level downwards.
    std::vector<FactionMember> rows = {member(1, 4, 30), member(2, 1, 40), member(3, 3, 35),
                                       member(4, 4, 50), member(6, 4, 30), member(5, 4, 30)};
    sortMemberRows(rows);
    std::vector<std::int64_t> order;
    for (const FactionMember& row : rows) {
        order.push_back(row.playerID);
    }
    // Equal position and level: the lower player id first.
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, 3, 4, 1, 5, 6}));
}

TEST(ClanMemberRows, LastLoginInWholeDays) {
    const double now = 1'800'000'000;
    struct Case {
        std::optional<std::int64_t> lastLogin;
        const char* shown;
    };
    // Part days are dropped: 23 hours is still today and 49 hours is 2 days. A member without a
    // login time also reads as today.
    const Case cases[] = {
        {std::nullopt, "今天"},
        {static_cast<std::int64_t>(now), "今天"},
        {static_cast<std::int64_t>(now - 23 * kHour), "今天"},
        {static_cast<std::int64_t>(now - 24 * kHour), "1天前"},
        {static_cast<std::int64_t>(now - 49 * kHour), "2天前"},
        {static_cast<std::int64_t>(now - 30 * 24 * kHour), "30天前"},
        // A clock behind the server's: not "-1天前".
        {static_cast<std::int64_t>(now + 3 * 24 * kHour), "今天"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lastLoginText(c.lastLogin, now), c.shown) << (c.lastLogin ? now - *c.lastLogin : -1);
    }
}
