// Recruiting end to end against the loopback server: the tab, the popup and the result page
// send their requests, the server takes the price from its save and draws from the recruit
// pools, and its record push arrives before the answer that opens or replays the result.

#include "CH/ch_recruit/RecruitPools.h"
#include "RecruitPagesFixture.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/hero/HeroPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing::ElementsAre;

// Chosen to come out at zero: two single gem recruits take 600, and the remaining 2800 pay for the
// ten.
constexpr std::int64_t kStartGems = 3400;

// Runs the recruit screen against its own loopback server. SetUp builds a save, enters the game
// and shows the screen; recruitBy then taps and waits for the answer, and the remaining helpers
// read the result page, the tips and the requests sent.
class RecruitFlow : public test::RecruitPagesTest {
protected:
    static inline const std::string kScreenTab = "kTagHeroPage/pnl_root/pnl_xinxi/kTagRecruitPage/";

    // The order matters: the save must be complete before it is moved into the server, and the
    // player record must have arrived before the screen is built from it.
    void SetUp() override {
        RecruitPagesTest::SetUp();
        loopback::ServerOptions options;
        PlayerInfoMsg& player = options.save.playerinfo.emplace();
        player.set_name("player");
        player.set_guiderecordflags(test::kTutorialFinished);
        player.set_gem(kStartGems);
        // Both recovery times lie ahead of kNow, so no free recruit is available and each draw has
        // to be paid for.
        player.set_normalrecruitcd(kNow + 600);
        player.set_gemrecruitcd(kNow + 600);
        // Two short of a full cycle of ten: the first gem recruit makes it 9 and the second
        // completes it.
        player.set_gemrecruitcount(8);
        HeroMsg& lead = options.save.heroes.emplace_back();
        lead.set_id(1);
        lead.set_type(VAR_LEAD_HERO[0]);
        lead.set_postion(1);
        lead.set_level(30);
        // A single token, enough for one normal recruit; the next attempt must be refused.
        ItemMsg& token = options.save.items.emplace_back();
        token.set_id(70);
        token.set_type(VAR_RECRUIT_ITEMTYPE);
        token.set_count(1);
        server = std::make_unique<loopback::GameServer>(std::move(options));
        // The gem value is empty until the player record arrives, so its presence marks the end of
        // the login exchange.
        ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.gem.has_value(); }));
        // Frames up to here belong to the login and are left out by sentTypes.
        framesBefore = server->frames().size();
        screen = std::make_shared<clsHeroPage>(kHeroSubPageRecruit);
        screen->show();
        bed.advance(1);
        bed.clearTips();
    }

    // The screen goes first, then a result page that may still hang in the scene. The pending
    // responses are global and would carry over into the next test, and the connection is dropped
    // before the server it talks to.
    void TearDown() override {
        screen->destroy();
        screen.reset();
        if (engine::Node* result = bed.find("kTagRecruitShowPage")) {
            bed.scene()->removeChild(*result);
        }
        g_eventResponse.clear();
        net.reset();
        server.reset();
        RecruitPagesTest::TearDown();
    }

    // Taps, then delivers until the recruit is answered and its result, if any, presented.
    void recruitBy(const std::string& path) {
        ASSERT_TRUE(bed.tap(path)) << bed.missing();
        // A refusal also ends the pending response, so this helper serves refused recruits as well
        // as successful ones.
        ASSERT_TRUE(
            test::deliverUntil(*server, [] { return !g_eventResponse.isPending("responseRecruit"); }));
        // Gives the result page time to play its presentation before its texts and buttons are
        // used.
        bed.advance(4);
    }

    clsRecruitShowPage* result() const {
        return dynamic_cast<clsRecruitShowPage*>(bed.find("kTagRecruitShowPage"));
    }
    // Throws when no page is open, so the test fails with a message instead of following a null
    // pointer.
    clsRecruitShowPage& shownResult() const {
        clsRecruitShowPage* page = result();
        if (page == nullptr) {
            throw std::logic_error("no result page is open");
        }
        return *page;
    }

    // Empty when there is no result page or the page has no message yet, which is why callers
    // check the size before indexing.
    std::vector<int> shownTypes() const {
        std::vector<int> types;
        if (clsRecruitShowPage* page = result(); page != nullptr && page->recruitMsg()) {
            types.assign(page->recruitMsg()->herotypes().begin(), page->recruitMsg()->herotypes().end());
        }
        return types;
    }

    std::vector<int> tipIds() const {
        std::vector<int> ids;
        for (const test::ShownTip& tip : bed.tips()) {
            ids.push_back(static_cast<int>(tip.id));
        }
        return ids;
    }

    // The recruit types the client sent since the screen opened.
    std::vector<int> sentTypes() const {
        std::vector<int> types;
        const std::vector<host::Frame>& frames = server->frames();
        for (std::size_t i = framesBefore; i < frames.size(); ++i) {
            if (frames[i].name == "requestRecruit") {
                types.push_back(loopback::Received{frames[i]}.body<requestRecruit>()->type());
            }
        }
        return types;
    }

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsHeroPage> screen;
    std::size_t framesBefore = 0;
};

// A template because the pools are arrays of different lengths.
template <std::size_t N>
bool inPool(const std::array<int, N>& pool, int type) {
    return std::ranges::find(pool, type) != pool.end();
}

TEST_F(RecruitFlow, TokenThenGemsUpToTheGuaranteeThenTenUntilTheGemsRunOut) {
    // The list may be absent, which counts as no heroes.
    const std::size_t heroesBefore = g_User.herosArray.value_or(std::vector<const OwnedHero*>{}).size();

    // The token pays the normal recruit; its count is gone by the time the result opens.
    recruitBy(kScreenTab + "pnl_root/btn_putong");
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(shownResult().recruitType(), ITEM);
    ASSERT_EQ(shownTypes().size(), 1U);
    // A normal recruit may draw from any of the three pools.
    EXPECT_TRUE(inPool(kBasicPool, shownTypes()[0]) || inPool(kCommonPool, shownTypes()[0]) ||
                inPool(kAdvancedPool, shownTypes()[0]));
    EXPECT_EQ(g_User.getItemCount(VAR_RECRUIT_ITEMTYPE), 0);
    EXPECT_EQ(bed.text(kResult + "lba_zhaomuling"), "@0");

    // No token and no free recruit: refused, the page keeps what it shows.
    recruitBy(kResult + "btn_one");
    EXPECT_THAT(tipIds(), ElementsAre(20402));
    EXPECT_EQ(shownResult().canDestroy(), std::optional<bool>(true));

    ASSERT_TRUE(bed.tap(kResult + "btn_close"));
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap(kScreenTab + "pnl_root/btn_gaoji"));
    bed.advance(0.5);
    recruitBy(kScreenTab + "kTagRecruitYuanbao/pnl_root/pnl_zhaomu_yuanbao/btn_one");
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(shownResult().recruitType(), GEM_ONE);
    // Up from 8, so the hint for the guaranteed draw must now show.
    EXPECT_EQ(g_User.gemRecruitCount, 9);
    EXPECT_TRUE(bed.isShown(kResult + "img_tishi2")) << "the next gem recruit is the guaranteed one";

    // The tenth gem recruit of the cycle draws no common partner and starts the cycle again.
    recruitBy(kResult + "btn_one");
    ASSERT_EQ(shownTypes().size(), 1U);
    // The pools may share types, so being in the common pool is no failure by itself; a type found
    // there and not in the advanced pool is.
    EXPECT_FALSE(inPool(kCommonPool, shownTypes()[0]) && !inPool(kAdvancedPool, shownTypes()[0]));
    EXPECT_EQ(g_User.gemRecruitCount, 0);
    // Two single recruits at 300 each.
    EXPECT_EQ(g_User.gem, kStartGems - 600);

    ASSERT_TRUE(bed.tap(kResult + "btn_close"));
    bed.advance(0.2);
    // Closing the result also leaves the popup closed, so it has to be opened again for the ten.
    EXPECT_FALSE(bed.isShown(kScreenTab + "kTagRecruitYuanbao"));
    ASSERT_TRUE(bed.tap(kScreenTab + "pnl_root/btn_gaoji"));
    bed.advance(0.5);
    recruitBy(kScreenTab + "kTagRecruitYuanbao/pnl_root/pnl_zhaomu_yuanbao/btn_ten");
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(shownResult().recruitType(), GEM_TEN);
    EXPECT_EQ(shownTypes().size(), 10U);
    EXPECT_EQ(g_User.gem, 0);
    // The count started at 0, so ten draws fill exactly one cycle and bring it back to 0.
    EXPECT_EQ(g_User.gemRecruitCount, 0) << "the tenth of the ten was the guaranteed one";
    // One hero from the token, two from the single gem recruits and ten from the last draw make
    // 13.
    EXPECT_EQ(g_User.herosArray.value_or(std::vector<const OwnedHero*>{}).size(), heroesBefore + 13);
    EXPECT_TRUE(bed.isShown(kResult + "pnl_zhongxindian/lbf_name_10"));

    bed.clearTips();
    // With no gems left the ten is refused with a tip.
    recruitBy(kResult + "btn_ten");
    EXPECT_THAT(tipIds(), ElementsAre(100000));
    // Two requests of each type: the second of type 1 and the last of type 3 were refused, and the
    // other four brought heroes.
    EXPECT_THAT(sentTypes(), ElementsAre(1, 1, 2, 2, 3, 3));
}

} // namespace
