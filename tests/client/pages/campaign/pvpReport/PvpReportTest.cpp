// The battle report popup against the loopback game server: the lists the save holds shown
// newest first with their stamps, times and replay dots, the seen lists written and the hub's
// red dot following them, a replay through the battle-start path back to the hub, and pushed
// lists opening or refilling the popup and marked seen too.

#include "PvpReportFixture.h"
#include "client/pages/campaign/pvpReport/ReportText.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"

#include <gmock/gmock.h>

#include <rank.pb.h>
#include <treasure.pb.h>

namespace test {
namespace {

using testing::ElementsAre;

struct RowView {
    bool won;
    std::string time;
    bool dot;
};

// A row without a replay button reports no dot, and a missing time label reads as an empty string.
RowView viewOf(ui::Widget& row) {
    engine::Node* replay = getwidget(&row, {"btn_tiaozhan"});
    return {getwidget(&row, {"img_shengli"})->isVisible(),
            labelString(*getwidget(&row, {"lbl_time"})).value_or(""),
            replay != nullptr && replay->childByTag(kRemindImgTag) != nullptr};
}

// Returns the raw content with its colour codes, so tests can match a name together with the code
// next to it. Without a rich text under the background the result is empty.
std::string sentenceOf(ui::Widget& row) {
    for (const engine::NodePtr& child : getwidget(&row, {"img_ditu"})->children()) {
        if (auto* text = dynamic_cast<clsRichText*>(child.get())) {
            return text->content().isText() ? text->content().asText() : std::string();
        }
    }
    return {};
}

class PvpReports : public PvpReportTest {
protected:
    // Shows the list the session holds, as the login left it. With no list in the session an empty
    // one is passed, which brings up a tip and no popup. The wait lets the rows slide to their
    // places before rows() sorts them by height.
    void openArenaReports() {
        showBattleReports(ReportKind::Pvp, g_User.PvPBattleRecord.value_or(std::vector<BattleReportMsg>{}));
        bed.advance(1.5);
    }
    // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. The same holds for push.
    void close() {
        ASSERT_NE(popup(), nullptr);
        // The list takes its own touches; a touch elsewhere on the popup closes it.
        bed.advance(0.5);
        engine::tapNode(*bed.find("kTagPvpReportPage/pnl_root/pnl_tanchuang/lbt_biaoti"));
        bed.advance(0.5);
        ASSERT_EQ(popup(), nullptr);
    }
    // Push must be the message type that belongs to name, since the client picks the type by the
    // name. Either a popup or a tip ends the wait, as an empty list gives only a tip.
    template <class Push>
    void push(const char* name, const std::vector<BattleReportMsg>& list) {
        Push message;
        for (const BattleReportMsg& each : list) {
            *message.add_record() = each;
        }
        ASSERT_TRUE(server->send(name, message));
        ASSERT_TRUE(deliverUntil(*server, [this] { return popup() != nullptr || !bed.tips().empty(); }));
        bed.advance(1.5);
    }
};

TEST_F(PvpReports, ArenaReportsShowNewestFirstAndOpeningThemMarksTheAttacksOnThePlayerSeen) {
    // Saved oldest-last out of order: 100 s (defended, won), 300 s (attacked, won), 200 s
    // (defended, lost).
    start({report(100, true, 2, "甲"), report(300, false, 1, "丙"), report(200, true, 1, "乙")});
    // Checked before the popup opens, because opening it writes the seen list and puts the dot
    // out.
    EXPECT_TRUE(hubDotLit()) << "a player who never opened the reports has unseen ones";

    openArenaReports();
    const std::vector<ui::Widget*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // Minutes are rounded up: 100 s is 1.67 and shows 2, 200 s is 3.33 and shows 4, 300 s is
    // exactly 5. The result is the attacker's, so the player won the first as defender (2), lost
    // the second as defender (1) and won the third as attacker (1).
    const RowView expected[] = {{true, "2分钟前", true}, {false, "4分钟前", true}, {true, "5分钟前", false}};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        const RowView view = viewOf(*shown[k]);
        EXPECT_EQ(view.won, expected[k].won);
        EXPECT_EQ(view.time, expected[k].time);
        EXPECT_EQ(view.dot, expected[k].dot) << "only unseen attacks on the player carry a dot";
        EXPECT_FALSE(getwidget(shown[k], {"lbl_time1"})->isVisible());
    }
    EXPECT_NE(sentenceOf(*shown[0]).find("甲#FFFFFFFF不自量力地挑战你"), std::string::npos);
    EXPECT_NE(sentenceOf(*shown[2]).find("你勇猛地向#FFAA0000丙"), std::string::npos);

    EXPECT_THAT(seen("PvPRecordFlags"), ElementsAre(kNow - 100, kNow - 200))
        << "the player's own attacks stay out";
    EXPECT_FALSE(hubDotLit());
    ASSERT_NO_FATAL_FAILURE(close());

    // The first opening still drew its dots although it also stored the reports as seen, so only a
    // second opening shows them gone.
    openArenaReports();
    for (ui::Widget* row : rows()) {
        EXPECT_FALSE(viewOf(*row).dot) << "seen now";
    }
}

TEST_F(PvpReports, AReplayPlaysTheReportedFightAndReturnsToTheHubWithoutAResultPage) {
    // One report only, so the button's path below can mean just one row.
    start({report(100, true, 2)});
    openArenaReports();
    ASSERT_EQ(rows().size(), 1u);
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap("kTagPvpReportPage/pnl_root/pnl_tanchuang/slv_list/pnl_root/btn_tiaozhan"))
        << bed.missing();
    bed.advance(2);
    auto* scene = dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(g_User.battle, nullptr);
    EXPECT_TRUE(g_User.battle->isReplay());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(g_User.battle->type()))
        << "a replay has no battle type";
    // Holds the battle itself, so its result can be read after the return to the hub, whatever the
    // session's pointer has become by then.
    const std::shared_ptr<clsBattle> replayed = g_User.battle;
    int seconds = 0;
    // Steps one second at a time, so a result page that shows up on the way is caught and not only
    // one left at the end. 300 s bounds a fight that never returns.
    for (; seconds < 300 && dynamic_cast<clsMainScene*>(engine::director().runningScene()) == nullptr;
         ++seconds) {
        bed.advance(1);
        EXPECT_EQ(bed.find("kTagResultPage"), nullptr);
    }
    EXPECT_NE(dynamic_cast<clsMainScene*>(engine::director().runningScene()), nullptr)
        << "after " << seconds << " s";
    EXPECT_TRUE(replayed->result().has_value()) << "the fight was played to its end";
    // A replay that fell straight back to the hub would also satisfy the scene check; this shows
    // that time was spent in the fight.
    EXPECT_GT(seconds, 2);
    // The counts cannot be negative, so a sum of 0 means that neither kind of check reached the
    // server.
    EXPECT_EQ(server->applied("battleCheck") + server->applied("rankBattleCheck"), 0)
        << "a replay checks nothing";
}

TEST_F(PvpReports, PushedListsOpenOrRefillThePopupAndAreMarkedSeenEvenWhenTheRecordLacksThem) {
    start({report(300, true, 1)});
    const BattleReportMsg pushed = report(50, true, 2, "新敌");
    ASSERT_NO_FATAL_FAILURE(push<rankBattleRecordResponse>("rankBattleRecordResponse", {pushed}));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->kind(), ReportKind::Pvp);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_TRUE(viewOf(*rows()[0]).dot) << "shown as unseen on arrival";
    // The saved report was never shown, as the popup holds just the pushed row, yet it is stored
    // as seen too. It comes before the pushed one, so the list does not run newest first.
    EXPECT_THAT(seen("PvPRecordFlags"), ElementsAre(kNow - 300, kNow - 50));

    BattleReportMsg robbed = report(30, true, 1, "夺宝者");
    // Without fighters on either side there is nothing to replay: the button is hidden and the
    // time moves to lbl_time1, the label that stays hidden in rows with a replay.
    robbed.clear_herosstates();
    robbed.clear_targetstate();
    ASSERT_NO_FATAL_FAILURE(push<robBattleRecordResponse>("robBattleRecordResponse", {robbed}));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->kind(), ReportKind::Rob) << "the open popup is refilled as a robbing list";
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_FALSE(getwidget(rows()[0], {"btn_tiaozhan"})->isVisible());
    EXPECT_EQ(labelString(*getwidget(rows()[0], {"lbl_time1"})).value_or(""), "30秒前");
    // Robbing reports have a seen list of their own, under a key separate from the arena's.
    EXPECT_THAT(seen("RobRecordFlags"), ElementsAre(kNow - 30));
    ASSERT_NO_FATAL_FAILURE(close());

    for (const auto& [name, tip] :
         {std::pair{"rankBattleRecordResponse", 400012}, {"robBattleRecordResponse", 400013}}) {
        SCOPED_TRACE(name);
        // A tip left from the round before would end the wait below at once.
        bed.clearTips();
        // The same message type serves both names, because an empty protobuf message has no bytes
        // and so reads as either type.
        ASSERT_TRUE(server->send(name, rankBattleRecordResponse{}));
        ASSERT_TRUE(deliverUntil(*server, [this] { return !bed.tips().empty(); }));
        EXPECT_EQ(bed.tips().back().id, tip);
        EXPECT_EQ(popup(), nullptr) << "an empty list opens nothing";
    }
}

TEST_F(PvpReports, AnOpenerWithoutReportsShowsItsKindsTip) {
    start({});
    // The list is passed in directly, so no push is involved. This also covers the mine's kind,
    // which the pushed lists above do not.
    for (const auto& [kind, tip] :
         {std::pair{ReportKind::Pvp, 400012}, {ReportKind::Rob, 400013}, {ReportKind::MineRob, 400019}}) {
        bed.clearTips();
        showBattleReports(kind, {});
        ASSERT_EQ(bed.tips().size(), 1u);
        EXPECT_EQ(bed.tips().front().id, tip);
        EXPECT_EQ(popup(), nullptr);
    }
}

} // namespace
} // namespace test
