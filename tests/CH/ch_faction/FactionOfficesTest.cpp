/*
 * Checks which actions a clan member gets on a row of the member list, and who may answer join
 * requests or edit the notice. The first depends on the viewer's position, the row's position and
 * whether the row is the viewer's own; the other two depend on the viewer's position alone.
 */
#include "CH/ch_faction/FactionOffices.h"

#include <gtest/gtest.h>

namespace {

using enum Enum_factionPositionType;

struct ActionCase {
    Enum_factionPositionType viewer;
    // Needed besides the two positions: an elder may leave on their own row but has no action on
    // another elder's.
    bool ownRow;
    Enum_factionPositionType row;
    MemberActions expected;
};

// Flags not named in these constants keep the struct's defaults, and the comparison covers the
// whole struct, so an extra action fails as well as a missing one.
constexpr MemberActions kNone{};
constexpr MemberActions kDissolve{.dissolve = true};
constexpr MemberActions kLeave{.leave = true};
constexpr MemberActions kExpel{.expel = true};
constexpr MemberActions kAppointAndExpel{.appoint = true, .expel = true};

} // namespace

TEST(FactionOffices, ActionsByViewerAndRow) {
    // Rights do not simply grow with office: an elder can expel ordinary members, while a
    // deputyCreater has no action on them.
    const ActionCase cases[] = {
        {creater, true, creater, kDissolve},
        {creater, false, deputyCreater, kAppointAndExpel},
        {creater, false, elder, kAppointAndExpel},
        {creater, false, people, kAppointAndExpel},
        {creater, false, creater, kNone},
        {elder, true, elder, kLeave},
        {elder, false, people, kExpel},
        {elder, false, elder, kNone},
        {elder, false, deputyCreater, kNone},
        {elder, false, creater, kNone},
        {deputyCreater, true, deputyCreater, kLeave},
        {deputyCreater, false, people, kNone},
        {people, true, people, kLeave},
        {people, false, people, kNone},
        {people, false, creater, kNone},
    };
    for (const ActionCase& c : cases) {
        EXPECT_EQ(ch_getMemberActions(c.viewer, c.ownRow, c.row), c.expected)
            << "viewer " << static_cast<int>(c.viewer) << (c.ownRow ? " own row" : " row ")
            << static_cast<int>(c.row);
    }
}

TEST(FactionOffices, TheFounderAnswersJoinRequests) {
    EXPECT_TRUE(ch_canAnswerJoinRequest(creater));
    EXPECT_FALSE(ch_canAnswerJoinRequest(deputyCreater));
    EXPECT_FALSE(ch_canAnswerJoinRequest(elder));
    EXPECT_FALSE(ch_canAnswerJoinRequest(people));
}

TEST(FactionOffices, OfficersChangeTheNotice) {
    EXPECT_TRUE(ch_canEditNotice(creater));
    EXPECT_TRUE(ch_canEditNotice(deputyCreater));
    EXPECT_TRUE(ch_canEditNotice(elder));
    EXPECT_FALSE(ch_canEditNotice(people));
}
