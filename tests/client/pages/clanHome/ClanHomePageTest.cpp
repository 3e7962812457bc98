// The clan home of a member, opened from the hub's clan button against the loopback server: the
// header from the clan's data with its notice scrolling only past twenty characters, the
// buildings' taps (a hall made once and shown again, the clan boss's day of waiting, the fifth
// building's tip), the join-request red dot, and the home drawn against its reference image.

#include "ClanHomeFixture.h"
#include "HubPicture.h"
#include "client/pages/PageManager.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/define/Tags.h"
#include "support/client/ScreenReference.h"

#include <gtest/gtest.h>

namespace {

using test::ClanHomeTest;

// Relative to the clan home's root, so it has to go through homePath() before it is looked up.
const std::string kNotice = "pnl_ditu/pnl_biaoti/pnl_gonggao/lbt_gonggao";

TEST_F(ClanHomeTest, TheHeaderShowsTheClanAndTheHallsAreMadeOnceAndShownAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    clsClanHomePage& home = openHome();
    EXPECT_EQ(bed.text(homePath("pnl_ditu/pnl_biaoti/lbt_mingzi")), "青云派");
    EXPECT_EQ(bed.text(homePath("pnl_ditu/pnl_biaoti/img_dikuang/lba_dengji")), "2");
    EXPECT_EQ(bed.text(homePath(kNotice)), "同心协力");
    // Has to come before the hall is opened below, since from then on the page keeps it.
    EXPECT_EQ(home.clanContributePage(), nullptr) << "a hall is made on its first visit";

    tap(homePath("pnl_ditu/img_dixing/btn_mengxiantai"));
    EXPECT_EQ(tipIds(), std::vector<TipId>{clsClanHomePage::kTipComingSoon});

    clsClanContributePage& hall = openContributeHall();
    EXPECT_TRUE(bed.isShown(hallPath(clsClanContributePage::kClassName, "pnl_gongxiantang")));
    tap(hallPath(clsClanContributePage::kClassName, "clanAction/pnl_root/img_ditu/btn_zhuye"));
    bed.advance(0.5);
    // The page is only hidden, not destroyed, so the reference is still good here and can be
    // compared with the page shown later.
    EXPECT_FALSE(hall.isVisible()) << "the hall's home button hides it";
    openBuilding("btn_gongxiangtang");
    EXPECT_EQ(home.clanContributePage(), &hall) << "the same hall is shown again";
    EXPECT_TRUE(hall.isVisible());

    // Both the hall and the home have a clanAction bar with a button of the same name. The hall is
    // left first, then the home's own button, reached through the shorter path, closes the home.
    tap(hallPath(clsClanContributePage::kClassName, "clanAction/pnl_root/img_ditu/btn_zhuye"));
    bed.advance(0.5);
    tap(homePath("clanAction/pnl_root/img_ditu/btn_zhuye"));
    bed.advance(0.5);
    EXPECT_EQ(clsClanHomePage::running(), nullptr) << "the home's own home button goes back to the hub";
}

TEST_F(ClanHomeTest, ANoticeScrollsOnlyPastTwentyCharactersAndEachRedrawRestartsIt) {
    // The limit is in characters, not bytes: twenty Chinese characters take 60 bytes in UTF-8 and
    // still must not scroll. The third case is one character past it.
    const struct {
        const char* name;
        std::string notice;
        bool scrolls;
    } cases[] = {{"20 characters", std::string(20, 'a'), false},
                 {"20 Chinese characters", "一二三四五六七八九十一二三四五六七八九十", false},
                 {"21 Chinese characters", "一二三四五六七八九十一二三四五六七八九十一", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClanHomeTest::Clan clan;
        clan.notice = c.notice;
        ASSERT_NO_FATAL_FAILURE(start(clan, {}));
        clsClanHomePage& home = openHome();
        engine::Node* notice = bed.find(homePath(kNotice));
        ASSERT_NE(notice, nullptr);
        // Read right after opening, while the notice has not started to move; the later positions
        // are measured from it.
        const double rest = home.noticPosition().y;
        bed.advance(1);
        // The second that has passed must not count: the redraw starts the wait anew, so the times
        // below are reckoned from this call.
        home.update();
        EXPECT_EQ(notice->position().y, rest) << "a redraw starts again from the resting place";
        // Goes through the full rest and half of the rise, so a scrolling notice should be at half
        // its height and a short one still in place.
        bed.advance(clsClanHomePage::kNoticeRest + clsClanHomePage::kNoticeRiseSeconds / 2);
        if (c.scrolls) {
            EXPECT_NEAR(notice->position().y, rest + clsClanHomePage::kNoticeRise / 2, 2);
            // Stops 0.1 seconds before the top, hence the looser tolerance. The next 0.2 seconds
            // go 0.1 past the end, when the notice is back at its start.
            bed.advance(clsClanHomePage::kNoticeRiseSeconds / 2 - 0.1);
            EXPECT_NEAR(notice->position().y, rest + clsClanHomePage::kNoticeRise, 3);
            bed.advance(0.2);
            EXPECT_EQ(notice->position().y, rest) << "it jumps back and rests again";
        } else {
            EXPECT_EQ(notice->position().y, rest);
        }
        // The next case starts a new server in the same test, and openHome() takes whichever clan
        // home is running, so the old page has to go first.
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanHomeTest, TheClanBossWaitsADayFromJoining) {
    const struct {
        const char* name;
        std::int64_t joinedAgo;
        // 23 hours are 82800 seconds, short of the 86400 needed; exactly a day is already enough.
        bool waits;
    } cases[] = {{"23 hours", 23 * 3600, true}, {"a day", 86400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClanHomeTest::Clan clan;
        clan.joinedAgo = c.joinedAgo;
        ASSERT_NO_FATAL_FAILURE(start(clan, {}));
        openHome();
        tap(homePath("pnl_ditu/img_dixing/btn_fumo"));
        // The case without waiting checks only that no tip appears, not what the tap opens.
        EXPECT_EQ(tipIds(),
                  c.waits ? std::vector<TipId>{clsClanHomePage::kTipBossNotYet} : std::vector<TipId>{});
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanHomeTest, TheMemberHallCarriesTheRedDotWhileJoinRequestsWaitForTheFounder) {
    const struct {
        const char* name;
        int position;
        int requests;
        // The dot needs both things: requests that wait and a viewer who is the founder. The elder
        // with two requests shows that requests alone do not bring it.
        bool dot;
    } cases[] = {{"founder with requests", 1, 2, true},
                 {"founder without", 1, 0, false},
                 {"elder with requests", 3, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClanHomeTest::Clan clan;
        clan.position = c.position;
        clan.joinRequests = c.requests;
        ASSERT_NO_FATAL_FAILURE(start(clan, {}));
        openHome();
        // Compared as a truth value, so one line covers both the dot that must be there and the
        // one that must not.
        EXPECT_EQ(bed.childWithTag(homePath("pnl_ditu/img_dixing/btn_juxiandian/img_juxiandian"),
                                   kRemindImgTag) != nullptr,
                  c.dot);
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanHomeTest, TheClanHomeAsAPlayerSeesIt) {
    // A founder with one request brings the red dot into the picture, and the notice is 25
    // characters long, enough to scroll.
    ClanHomeTest::Clan clan;
    clan.position = 1;
    clan.joinRequests = 1;
    clan.notice = "每日捐献可得功勋，仙派等级越高，丹鉴阁的宝物越多。";
    ASSERT_NO_FATAL_FAILURE(start(clan, {}));
    openHome();
    // The clock is stepped by hand, so the scrolling notice stands at the same point on each run.
    bed.advance(1);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "clan_home.png", "clanHome-");
}

} // namespace
