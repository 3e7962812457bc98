// What a report row says, by outcome, side and kind, with the other party's name escaped; the
// relative times; and the list's order, total even for reports without a date.

#include "client/pages/campaign/pvpReport/ReportText.h"

#include "PvpReportFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// These tests call the text functions directly and never log in. The session therefore needs the
// player's id set by hand, as the side a report shows the player on depends on it.
class ReportText : public PvpReportTest {
protected:
    void SetUp() override {
        PvpReportTest::SetUp();
        g_User.playerid = kOwnId;
    }
};

TEST_F(ReportText, TheSentenceFollowsTheOutcomeTheSideAndTheKind) {
    struct Case {
        bool defended;
        int result;
        ReportKind kind;
        bool won;
        const char* says;
    };
    // Results are the attacker's: 2 means the defender won, so it is a win when defended and a
    // loss when attacking. 3 counts as lost for a defender, just like 1. The last case sets no
    // gains, so its sentence names 0 for both.
    const Case cases[] = {
        {true, 2, ReportKind::Pvp, true, "#FFAA0000敌手#FFFFFFFF不自量力地挑战你,被你轻松击败了！"},
        {true, 1, ReportKind::Pvp, false, "#FFAA0000敌手#FFFFFFFF挑战了你,你战败了！"},
        {true, 3, ReportKind::Pvp, false, "挑战了你,你战败了！"},
        {false, 1, ReportKind::Rob, true,
         "#FFFFFFFF你勇猛地向#FFAA0000敌手#FFFFFFFF发起了挑战，并战胜了他！"},
        {false, 2, ReportKind::MineRob, false, "#FFFFFFFF你挑战了#FFAA0000敌手#FFFFFFFF,可惜战败了!"},
        {true, 2, ReportKind::MineRob, true, "丧心病狂的想要抢夺你的灵脉"},
        {true, 1, ReportKind::MineRob, false, "#FFFFFFFF气焰极其嚣张的夺走了你的0银两和0灵玉！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const BattleReportMsg entry = report(10, c.defended, c.result);
        EXPECT_EQ(playerWon(g_User, entry), c.won);
        EXPECT_THAT(reportSentence(g_User, c.kind, entry), HasSubstr(c.says));
    }
    BattleReportMsg mine = report(10, true, 1);
    mine.set_goldgain(1200);
    mine.set_rockgain(35);
    EXPECT_THAT(reportSentence(g_User, ReportKind::MineRob, mine), HasSubstr("1200银两和35灵玉！"));
}

TEST_F(ReportText, APlayersNameCannotStartAColourRun) {
    // The name starts with what would be a colour code. Its # has to come out as the full-width
    // sign, which the rich text does not take as the start of a code.
    const std::string sentence = reportSentence(g_User, ReportKind::Pvp, report(10, true, 2, "#FF00FF00假"));
    EXPECT_THAT(sentence, HasSubstr("＃FF00FF00假"));
    EXPECT_EQ(sentence.find("#FF00FF00"), std::string::npos);
}

TEST_F(ReportText, ARobbingSentenceNamesTheFragmentInItsTreasuresColourWhenTheItemExists) {
    // Takes the first treasure whose leading fragment is also in the item table, so the test does
    // not depend on a fixed id.
    const ItemRow* fragment = nullptr;
    for (const TreasureRow& treasure : g_treasureDataConfig) {
        if (!treasure.fragment.empty() && g_itemDataConfig.find(treasure.fragment.front()) != nullptr) {
            fragment = g_itemDataConfig.find(treasure.fragment.front());
            break;
        }
    }
    ASSERT_NE(fragment, nullptr);
    BattleReportMsg robbed = report(10, true, 1);
    robbed.set_itemtype(fragment->id);
    const std::string sentence = reportSentence(g_User, ReportKind::Rob, robbed);
    // The pattern must match the whole sentence, so the leading .* covers the attacker's part and
    // nothing may follow the closing mark.
    EXPECT_THAT(sentence, testing::MatchesRegex(".*夺走了你的#FF[0-9a-f]{6}<[^>]+>#FFFFFFFF！"));
    // An id missing from the item table leaves out the name and its colour, but the code that
    // returns to white stays.
    robbed.set_itemtype(999999);
    EXPECT_THAT(reportSentence(g_User, ReportKind::Rob, robbed), HasSubstr("夺走了你的#FFFFFFFF！"));
}

TEST_F(ReportText, TheTimeIsCountedInTheLargestUnitRoundedUp) {
    // The unit changes exactly at its limit: 59 stays in seconds and 60 is one minute. Anything
    // above a whole unit counts as the next: 61 / 60 is 1.02 and gives 2 minutes. A date ahead of
    // the clock, as with -30, gives 0 seconds.
    const std::pair<double, const char*> cases[] = {
        {0, "0秒前"},      {59, "59秒前"},   {60, "1分钟前"},  {61, "2分钟前"}, {3600, "1小时前"},
        {3601, "2小时前"}, {86400, "1天前"}, {86401, "2天前"}, {-30, "0秒前"},
    };
    for (const auto& [elapsed, text] : cases) {
        EXPECT_EQ(reportAgo(elapsed), text) << elapsed;
    }
}

TEST_F(ReportText, ReportsSortByDateWithoutADateFirstAndTiesByTheDefender) {
    std::vector<BattleReportMsg> list;
    const auto add = [&list](std::optional<std::int64_t> date, std::int64_t target) {
        BattleReportMsg& entry = list.emplace_back();
        // The date stays unset when none is given, and an unset date reads as 0 in the order
        // collected below.
        if (date) {
            entry.set_date(*date);
        }
        entry.set_targetid(target);
    };
    add(300, 5);
    add(100, 9);
    add(std::nullopt, 4);
    // Shares its date with the entry for 9 but is added later, so keeping the order of arrival
    // would put 9 first. Only comparing the defenders gives 2 before 9.
    add(100, 2);
    add(200, 1);
    sortReports(list);
    std::vector<std::pair<std::int64_t, std::int64_t>> order;
    for (const BattleReportMsg& entry : list) {
        order.emplace_back(entry.date(), entry.targetid());
    }
    EXPECT_THAT(order, ElementsAre(std::pair<std::int64_t, std::int64_t>{0, 4},
                                   std::pair<std::int64_t, std::int64_t>{100, 2},
                                   std::pair<std::int64_t, std::int64_t>{100, 9},
                                   std::pair<std::int64_t, std::int64_t>{200, 1},
                                   std::pair<std::int64_t, std::int64_t>{300, 5}));
}

} // namespace
} // namespace test
