// The contribution hall of the clan home against the loopback server: the labels and the two
// daily chests by the chests claimed and the clan's contribution of the day, a donation through
// the server with the hall redrawn by the clan push, the chest's reward pop-ups whichever of the
// answer and the record push comes first, and the donation records' ticker: the five newest,
// newest to oldest and round again, a content that is no document shown as its plain text, and
// a donor's name that stays a name.

#include "CH/ch_faction/FactionCosts.h"
#include "ClanHomeFixture.h"
#include "HubPicture.h"
#include "client/pages/PageManager.h"
#include "client/pages/clan/contribute/DonateChests.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <faction.pb.h>
#include <playerinfo.pb.h>

namespace {

using test::ClanHomeTest;
using testing::ElementsAre;

// Prefixes a widget's path with the hall's board panel, giving the full path that tap(),
// bed.text() and bed.isShown() take.
std::string board(const std::string& path) {
    return ClanHomeTest::hallPath(clsClanContributePage::kClassName, "pnl_gongxiantang/img_ditu/" + path);
}

std::string info(const std::string& path) {
    return ClanHomeTest::hallPath(clsClanContributePage::kClassName,
                                  "pnl_gongxiantang/pnl_xinxikuang/" + path);
}

// Writes a reward as "name @count". awardName() marks names that go in unchanged; the others pass
// through toUTF8() first. The format has to match the lines popups() returns, since the claim test
// compares the two directly.
std::string popupLine(const LootTriple& loot) {
    const AwardName shown = awardName(loot.type, loot.id);
    return (shown.isNoUTF8 ? shown.name : toUTF8(shown.name)) + " @" + std::to_string(loot.count);
}

// Chests count from 1 here, as in ch_getDonateAward(). The lines keep the award table's order, so
// a comparison also checks the order in which the rewards pop up.
std::vector<std::string> chestPopups(int chest) {
    std::vector<std::string> lines;
    for (const LootTriple& loot : ch_getDonateAward(chest)) {
        lines.push_back(popupLine(loot));
    }
    return lines;
}

// Builds the smallest record document: one white text element. The text goes in without JSON
// escaping, so pass only text free of quotes and backslashes.
std::string textDocument(const std::string& text) {
    return R"({"s":[{"t":"text","s":")" + text + R"(","c":"FFFFFFFF"}]})";
}

// Returns the source of what the ticker holds, markup or JSON included, not the letters drawn. It
// is empty while the hall has no record text.
std::string shown(const clsClanContributePage& hall) {
    return hall.recordText() == nullptr ? std::string() : hall.recordText()->content().asText();
}

TEST_F(ClanHomeTest, TheHallsLabelsAndChestsFollowTheDaysContributionAndTheChestsClaimed) {
    using enum ChestState;
    // The first chest opens at 250 of the day and the second at 500, so the rows sit on both sides
    // of each limit. Chests are claimed in order: with one claimed and 499 made, the first is
    // Hidden and the second still Locked, and one more point makes it Claimable.
    const struct {
        int claimed;
        std::int64_t today;
        int donations;
        ChestState first;
        ChestState second;
    } cases[] = {{0, 249, 0, Locked, Locked},       {0, 250, 0, Claimable, Locked},
                 {0, 500, 0, Claimable, Claimable}, {1, 499, 1, Hidden, Locked},
                 {1, 500, 1, Hidden, Claimable},    {2, 500, 2, Hidden, Hidden}};
    for (const auto& c : cases) {
        SCOPED_TRACE("claimed " + std::to_string(c.claimed) + ", today " + std::to_string(c.today));
        ClanHomeTest::Clan clan;
        clan.todayContribution = c.today;
        ClanHomeTest::Member member;
        member.donateAwardGainCount = c.claimed;
        member.donateCount = c.donations;
        ASSERT_NO_FATAL_FAILURE(start(clan, member));
        openHome();
        openContributeHall();
        EXPECT_EQ(bed.text(board("lba_gongxianjiangli")), std::to_string(c.today) + "/500");
        // There is one donation a day, so the label shows what is left: 1 before any donation and
        // 0 after. The row with two donations also reads 0, not a negative number.
        EXPECT_EQ(bed.text(board("img_gongxiangcishu/lba_kegongxiang")), c.donations == 0 ? "1" : "0");
        // Each chest has a button for claiming and one for the locked state. Hidden has no check
        // of its own: it holds when both buttons of the chest are out of sight.
        EXPECT_EQ(bed.isShown(board("img_jindutiao/btn_kelingqu")), c.first == Claimable);
        EXPECT_EQ(bed.isShown(board("img_jindutiao/btn_weidacheng")), c.first == Locked);
        EXPECT_EQ(bed.isShown(board("img_jindutiao/btn_kelingqu2")), c.second == Claimable);
        EXPECT_EQ(bed.isShown(board("img_jindutiao/btn_weidacheng2")), c.second == Locked);
        // All rows run in one fixture, so the page of this row is taken down before the next
        // start() brings other counts.
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanHomeTest, ADonationGoesThroughTheServerAndTheClanPushRedrawsTheHall) {
    ASSERT_NO_FATAL_FAILURE(start());
    openHome();
    openContributeHall();
    EXPECT_EQ(bed.text(board("lba_yinliang")), "10000");
    EXPECT_EQ(bed.text(board("lba_yuanbao2")), "125");
    EXPECT_EQ(bed.text(board("img_gongxiandu3/lba_gongxiandu")), "250");
    // The clan's total and the merit are read before the donation, so that the figures after it
    // show the gain: 120 becomes 170 and 500 becomes 550.
    EXPECT_EQ(bed.text(info("lba_zonggongxian")), "120/1500");
    EXPECT_EQ(bed.text(info("lba_gongxun")), "500");

    // The second button must send donate type 2. The hall is not reopened after this, so the
    // labels below change only if the open page redraws itself.
    tap(board("btn_gongxiang2"));
    deliver([] { return !g_eventResponse.isPending("donateResponse"); });
    EXPECT_EQ(test::lastRequest<donateRequest>(*server, "donateRequest").donatetype(), 2);
    // This donation costs 25 gems and adds 50 to each total: 120 + 50 = 170 for the clan, 500 + 50
    // = 550 for the merit, and 50 of 500 for the day's chests.
    EXPECT_EQ(g_User.gem, 1000 - 25);
    EXPECT_EQ(bed.text(info("lba_zonggongxian")), "170/1500");
    EXPECT_EQ(bed.text(info("lba_gongxun")), "550");
    EXPECT_EQ(bed.text(info("lba_gerengongxian")), "850");
    EXPECT_EQ(bed.text(board("lba_gongxianjiangli")), "50/500");
    EXPECT_EQ(bed.text(board("img_gongxiangcishu/lba_kegongxiang")), "0");
    ASSERT_EQ(g_User.contributionRecord.size(), 1U) << "the server records the donation";

    // The try uses another donate type, which shows that the daily limit is shared between the
    // types. Gold still at 100000 afterwards means the refused donation was not charged.
    tap(board("btn_gongxiang1"));
    deliver([] { return !g_eventResponse.isPending("donateResponse"); });
    EXPECT_FALSE(tipIds().empty()) << "the day's donation is made: the server refuses another";
    EXPECT_EQ(g_User.gold, 100000);
}

// The server pays the chest after those claimed; the pop-ups show that chest whether the record
// push that counts the claim comes before the answer (as the loopback server sends them) or after.
TEST_F(ClanHomeTest, AClaimedChestPopsUpItsOwnRewardsWhicheverOfTheAnswerAndThePushComesFirst) {
    for (const bool answerFirst : {false, true}) {
        SCOPED_TRACE(answerFirst ? "the answer first" : "the push first");
        ClanHomeTest::Clan clan;
        // 300 is past the first chest's 250 but short of the second's 500, so just one chest can
        // be claimed.
        clan.todayContribution = 300;
        ASSERT_NO_FATAL_FAILURE(start(clan, {}));
        openHome();
        openContributeHall();
        // A silent server still takes requests but leaves the answering to the test. It has to be
        // silenced before the tap, or its own push and answer would go out in the usual order.
        if (answerFirst) {
            server->silent(true);
        }
        tap(board("img_jindutiao/btn_kelingqu"));
        const std::optional<loopback::Received> claim = server->expect("donateRewardRequest");
        ASSERT_TRUE(claim);
        if (answerFirst) {
            donateRewardResponse answer;
            answer.set_errorid(0);
            // The answer carries the sequence of the claim it belongs to; the push further down
            // answers no request and goes without one.
            ASSERT_TRUE(server->send("donateRewardResponse", answer, claim->frame.sequence));
            // The push is sent only after the answer has been handled, which fixes the order. The
            // client therefore handles the answer while its count of claimed chests is still 0.
            deliver([] { return !g_eventResponse.isPending("donateRewardResponse"); });
            asynInfo push;
            push.mutable_playerinfo()->set_donateawardgaincount(1);
            ASSERT_TRUE(server->send("asynInfo", push));
            deliver([] { return g_User.donateAwardGainCount == 1; });
        } else {
            deliver([] { return !g_eventResponse.isPending("donateRewardResponse"); });
        }
        // The count is 1 when the answer comes after the push and 0 when it comes before. Pop-ups
        // worked out from the count at that moment would name different chests in the two rounds;
        // both must show chest 1.
        EXPECT_EQ(popups(), chestPopups(1));
        server->silent(false);
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanHomeTest, ALockedChestOpensItsRewardPreview) {
    ASSERT_NO_FATAL_FAILURE(start());
    openHome();
    openContributeHall();
    // The default clan has not reached the second chest's limit, so its locked button is the one
    // on show.
    tap(board("img_jindutiao/btn_weidacheng2"));
    bed.advance(1);
    const std::string preview = ClanHomeTest::hallPath(clsClanContributePage::kClassName, "pnl_jiangli");
    EXPECT_TRUE(bed.isShown(preview));
    engine::Node* list = bed.find(preview + "/img_bg/slv_item");
    ASSERT_NE(list, nullptr);
    // The list must hold one child for each reward of chest 2. The cast to a reference throws if
    // the widget is not a scroll view, which fails the test.
    EXPECT_EQ(dynamic_cast<ui::ScrollView&>(*list).innerContainer().children().size(),
              ch_getDonateAward(2).size());
    // Beside the box: the panel's own tap.
    engine::TouchDispatcher& touch = engine::director().touch();
    // The touch goes to a point on the screen through the dispatcher, because tap() would aim at a
    // named widget.
    touch.touchBegan({20, 600});
    touch.touchEnded({20, 600});
    bed.advance(0.5);
    EXPECT_FALSE(bed.isShown(preview));
    EXPECT_TRUE(sent().empty()) << "a preview sends nothing";
}

TEST_F(ClanHomeTest, TheTickerPassesTheFiveNewestRecordsNewestFirstAndStartsOver) {
    ASSERT_NO_FATAL_FAILURE(start());
    openHome();
    // This record arrives while only the home page is open. The list keeps it, yet the hall opened
    // afterwards starts with an empty ticker.
    contributionRecordResponse early;
    early.set_time(50);
    early.set_content(textDocument("early"));
    ASSERT_TRUE(server->send("contributionRecordResponse", early));
    deliver([] { return g_User.contributionRecord.size() == 1; });
    clsClanContributePage& hall = openContributeHall();
    EXPECT_EQ(hall.recordText(), nullptr) << "records before the hall show with the next one";

    // Out of order: the list is kept by time.
    for (const int time : {103, 101, 106, 102, 105, 104}) {
        contributionRecordResponse record;
        record.set_time(time);
        record.set_content(textDocument("r" + std::to_string(time)));
        ASSERT_TRUE(server->send("contributionRecordResponse", record));
    }
    deliver([] {
        return g_User.contributionRecord.front().time == 106 && g_User.contributionRecord.size() == 5;
    });
    std::vector<std::int64_t> times;
    for (const ContributionRecord& record : g_User.contributionRecord) {
        times.push_back(record.time);
    }
    // Seven records came in and five stay: 50 and 101 are the oldest and drop out.
    EXPECT_THAT(times, ElementsAre(106, 105, 104, 103, 102));

    // The last push restarted the ticker at the newest; a step is a rest and two moves.
    hall.showRecord();
    const double step = clsClanContributePage::kTickerRest + 2 * clsClanContributePage::kTickerMove;
    std::vector<std::string> passed{shown(hall)};
    // The text changes between the two moves of a step. Stopping 0.05 s after the first change,
    // and then going on by whole steps, puts each reading just past a change and not on its edge.
    bed.advance(clsClanContributePage::kTickerRest + clsClanContributePage::kTickerMove + 0.05);
    // With the reading taken before the loop this makes six: the five records and then r106 again,
    // which proves the wrap.
    for (int i = 0; i < 5; ++i) {
        passed.push_back(shown(hall));
        bed.advance(step);
    }
    EXPECT_THAT(passed, ElementsAre(textDocument("r106"), textDocument("r105"), textDocument("r104"),
                                    textDocument("r103"), textDocument("r102"), textDocument("r106")));
}

// A record is the server's making: content that is no document shows as its own text, which
// cannot start colour markup.
TEST_F(ClanHomeTest, ARecordThatIsNoDocumentShowsAsPlainText) {
    ASSERT_NO_FATAL_FAILURE(start());
    openHome();
    clsClanContributePage& hall = openContributeHall();
    // Plain text gets a white colour code in front, and its own # becomes the full-width ＃, so
    // "#FFFF0000" is shown and not obeyed. Valid JSON without a visible element is treated the
    // same way; a real document passes unchanged.
    const struct {
        const char* name;
        std::string content;
        std::string shows;
    } cases[] = {{"not JSON", "#FFFF0000捐献 {", "#FFFFFFFF＃FFFF0000捐献 {"},
                 {"no element shown", R"({"s":[{"t":"sound"}]})", R"(#FFFFFFFF{"s":[{"t":"sound"}]})"},
                 {"a document", textDocument("ok"), textDocument("ok")}};
    std::int64_t time = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        contributionRecordResponse record;
        // Rising times make each record the newest, so it lands at the front of the list, where
        // the wait below looks for it and the ticker starts.
        record.set_time(++time);
        record.set_content(c.content);
        ASSERT_TRUE(server->send("contributionRecordResponse", record));
        deliver([time] { return g_User.contributionRecord.front().time == time; });
        EXPECT_EQ(shown(hall), c.shows);
    }
}

// The donor's name goes into the record's document as a name: quotes and colour codes in it
// neither break the document nor colour it.
TEST_F(ClanHomeTest, ADonorsNameStaysANameInTheRecord) {
    ClanHomeTest::Member member;
    // Unescaped, the quote would end the JSON string early, and #FFFF0000 would read as a colour
    // code.
    member.name = R"(a"b#FFFF0000c)";
    ASSERT_NO_FATAL_FAILURE(start({}, member));
    openHome();
    clsClanContributePage& hall = openContributeHall();
    tap(board("btn_gongxiang1"));
    deliver([] { return !g_User.contributionRecord.empty(); });
    const std::optional<RichContent> document =
        parseRichContentJson(g_User.contributionRecord.front().content);
    ASSERT_TRUE(document);
    std::vector<std::string> names;
    for (const RichPart& part : document->parts) {
        // The donor appears as a link part holding the bare name. Exactly one is expected, equal
        // to the name as saved, with no escaping left in it.
        if (const auto* link = std::get_if<RichLinkPart>(&part)) {
            names.push_back(link->playerName);
        }
    }
    EXPECT_THAT(names, ElementsAre(member.name));
    EXPECT_EQ(shown(hall), g_User.contributionRecord.front().content);
}

TEST_F(ClanHomeTest, TheContributionHallAsAPlayerSeesIt) {
    ClanHomeTest::Clan clan;
    clan.todayContribution = 300;
    ASSERT_NO_FATAL_FAILURE(start(clan, {}));
    openHome();
    openContributeHall();
    // The donation puts a record into the ticker, so the picture covers the ticker together with
    // the chests and labels.
    tap(board("btn_gongxiang1"));
    deliver([] { return !g_User.contributionRecord.empty(); });
    bed.advance(1);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "clan_contribute.png", "clanHome-");
}

} // namespace
