// The catch-the-treasure game against the loopback server: the entry request opens the game of
// the server's counts, a scripted 60 seconds of catching end in the report of exactly what was
// caught, and the reward board closes the page. Also the drop order's draw and the ways out.

#include "CH/ch_activity/CrazyDrop.h"
#include "CH/services/RuleServices.h"
#include "LoopbackPageFixture.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/crazyDrop/CrazyDropPage.h"
#include "client/pages/crazyDrop/CrazyDropPages.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing::ElementsAre;

constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kStartGems = 1000;
constexpr std::int64_t kStartGold = 5000;
// Objects rise above the top edge before they fall; a touch reaches only what is on screen,
// below the counts along the top.
constexpr double kOnScreenBelow = 960;
// A point of the result panel outside its board.
constexpr engine::Vec2 kBesideTheBoard{320, 120};

int countIn(const std::vector<DropItemType>& order, DropItemType type) {
    return static_cast<int>(std::ranges::count(order, type));
}

// The draw of the drop order, on a scripted roll. The old draw rolled 1 to 1000 against the
// first shares and drew again while the kind was used up: a share below a thousandth was never
// hit, and once the others were thrown it drew for ever. The source gives up instead of hanging.
TEST(CrazyDropOrder, HoldsExactlyTheCountsWhateverTheSharesAndAlwaysEnds) {
    struct Case {
        DropCounts counts;
        int roll; // 0: the top of the range, else this value (held within the range)
    };
    const std::vector<Case> cases = {
        {{75, 125, 15, 15}, 0},  {{75, 125, 15, 15}, 1},
        {{1, 5000, 0, 0}, 0},    // a gem's share is below a thousandth
        {{1, 5000, 0, 0}, 1000}, // the old draw's roll that always named gold
        {{0, 0, 0, 1}, 1},       {{0, 0, 0, 0}, 1},
        {{-3, 2, 0, 0}, 1}, // a count below 0 counts as 0
    };
    for (const Case& test : cases) {
        int calls = 0;
        const RuleRandomSource before = setRuleRandomSource([&](int lo, int hi) {
            if (++calls > 100000) {
                throw std::runtime_error("the draw does not end");
            }
            return test.roll == 0 ? hi : std::clamp(test.roll, lo, hi);
        });
        std::vector<DropItemType> order;
        EXPECT_NO_THROW(order = drawDropOrder(test.counts));
        setRuleRandomSource(before);
        EXPECT_EQ(countIn(order, DropItemType::GEM), std::max(test.counts.gems, 0));
        EXPECT_EQ(countIn(order, DropItemType::GOLD), std::max(test.counts.gold, 0));
        EXPECT_EQ(countIn(order, DropItemType::SHIT), std::max(test.counts.bombs, 0));
        EXPECT_EQ(countIn(order, DropItemType::BOX), std::max(test.counts.chests, 0));
    }
}

class CrazyDropFlow : public test::LoopbackPageTest {
protected:
    CrazyDropFlow() : LoopbackPageTest(static_cast<double>(kNow)) {}

    void SetUp() override {
        LoopbackPageTest::SetUp();
        loopback::ServerOptions options;
        PlayerInfoMsg& player = test::addPlayer(options.save);
        player.set_gem(kStartGems);
        player.set_gold(kStartGold);
        player.set_vip(0);
        player.set_crazydropcount(0);
        player.set_crazydropgemcount(0);
        player.set_crazydropcd(0);
        test::addLead(options.save, 1, VAR_LEAD_HERO[0], 20);
        ASSERT_NO_FATAL_FAILURE(startServer(std::move(options), [] { return g_User.gem.has_value(); }));
    }

    void TearDown() override {
        if (clsCrazyDropPage* page = game()) {
            page->destroy();
        }
        crazyDropRequestPending().answered();
        LoopbackPageTest::TearDown();
    }

    clsCrazyDropPage* game() const { return dynamic_cast<clsCrazyDropPage*>(bed.find("kTagCrazyDropPage")); }

    // The entry's start button on a free game: unawaited, pending until the answer.
    void startFreeGame() {
        crazyDropRequest request;
        EXPECT_TRUE(crazyDropRequestPending().send(request));
        EXPECT_FALSE(crazyDropRequestPending().send(request)) << "a double tap sends once";
        ASSERT_TRUE(test::deliverUntil(*server, [this] { return game() != nullptr; }));
        EXPECT_FALSE(crazyDropRequestPending().isPending());
        bed.advance(test::ClientBed::kFrameSeconds);
    }

    std::vector<std::string> requests() const {
        return sent([](const loopback::Received& frame) {
            if (frame.frame.name == "crazyDropRewardRequest") {
                const auto report = frame.body<crazyDropRewardRequest>();
                return frame.frame.name + " " + std::to_string(report->gemnum()) + "," +
                       std::to_string(report->goldnum()) + "," + std::to_string(report->shitnum()) + "," +
                       std::to_string(report->boxnum());
            }
            return frame.frame.name;
        });
    }

    // Touches down (and up) on the object: the catching square is centred on it.
    static void touchAt(engine::Vec2 point) {
        engine::TouchDispatcher& touch = engine::director().touch();
        touch.touchBegan(point);
        touch.touchEnded(point);
    }
    static engine::Vec2 worldOf(const clsDropItem& item) {
        return item.parent()->convertToWorldSpace(item.position());
    }
};

TEST_F(CrazyDropFlow, ScriptedSixtySecondGameReportsExactlyTheCatch) {
    ASSERT_NO_FATAL_FAILURE(startFreeGame());
    clsCrazyDropPage& page = *game();
    const CrazyDropNums made = ch_randomCrazyDropNums();
    const auto& order = page.dropItemTypes();
    EXPECT_EQ(countIn(order, DropItemType::GEM), made.gemNum);
    EXPECT_EQ(countIn(order, DropItemType::GOLD), made.goldNum);
    EXPECT_EQ(countIn(order, DropItemType::SHIT), made.shitNum);
    EXPECT_EQ(countIn(order, DropItemType::BOX), made.boxNum);
    EXPECT_EQ(page.getState(), "StatePlay");
    EXPECT_EQ(g_User.crazyDropCount, 1) << "the record push came before the answer";

    // Every 2 s the first object still rising or falling that is not a bomb is caught alone
    // (the others are far enough apart); from 30 s on one bomb is caught, which stuns for 2.5 s.
    int gems = 0;
    int gold = 0;
    int chests = 0;
    int bombs = 0;
    bool stunChecked = false;
    for (int step = 1; step <= 300; ++step) { // 60 s in 0.2 s steps
        bed.advance(0.2);
        if (step % 10 != 0) {
            continue;
        }
        std::vector<clsDropItem*> falling = page.visibleItems();
        const bool wantBomb = step >= 150 && bombs == 0;
        const auto pick = std::ranges::find_if(falling, [&](const clsDropItem* item) {
            const engine::Vec2 at = worldOf(*item);
            const bool apart = std::ranges::none_of(falling, [&](const clsDropItem* other) {
                const engine::Vec2 there = worldOf(*other);
                return other != item && std::abs(there.x - at.x) <= 160 && std::abs(there.y - at.y) <= 160;
            });
            return apart && at.y < kOnScreenBelow && (item->dropItemType() == DropItemType::SHIT) == wantBomb;
        });
        if (pick == falling.end()) {
            continue;
        }
        const DropItemType type = (*pick)->dropItemType();
        touchAt(worldOf(**pick));
        gems += type == DropItemType::GEM ? 1 : 0;
        gold += type == DropItemType::GOLD ? 1 : 0;
        chests += type == DropItemType::BOX ? 1 : 0;
        bombs += type == DropItemType::SHIT ? 1 : 0;
        if (type == DropItemType::SHIT) {
            EXPECT_FALSE(page.canPickup());
            bed.advance(2.6);
            EXPECT_TRUE(page.canPickup()) << "the stun ends 2.5 s of game time after the bomb";
            stunChecked = true;
            step += 13;
        }
    }
    EXPECT_TRUE(stunChecked);
    EXPECT_GT(gems + gold + chests, 10);
    EXPECT_EQ(page.pickuped(DropItemType::GEM), gems);
    EXPECT_EQ(page.pickuped(DropItemType::GOLD), gold);
    EXPECT_EQ(page.pickuped(DropItemType::BOX), chests);
    EXPECT_EQ(page.pickuped(DropItemType::SHIT), bombs);
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/img_gem/lbt_num"), std::to_string(gems));
    EXPECT_LT(page.dropIndex() - 1, static_cast<int>(order.size())) << "60 s are too short to throw them all";

    // Throwing ended with the game time; the report goes 3 s later.
    EXPECT_EQ(page.getState(), "StateDropEnd");
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/lba_time"), "00:00");
    bed.advance(3.1);
    EXPECT_EQ(page.getState(), "StateResult");
    ASSERT_TRUE(
        test::deliverUntil(*server, [] { return !g_eventResponse.isPending("crazyDropRewardResponse"); }));
    const std::string report = "crazyDropRewardRequest " + std::to_string(gems) + "," + std::to_string(gold) +
                               "," + std::to_string(bombs) + "," + std::to_string(chests);
    EXPECT_THAT(requests(), ElementsAre("crazyDropRequest", report));

    // The board: gems and silver roll up to what the server gave, the chests' items are laid
    // out, and with no festival the page closes on a touch of the board.
    EXPECT_TRUE(bed.isShown("kTagCrazyDropPage/pnl_root/pnl_result"));
    bed.advance(3);
    EXPECT_TRUE(page.canDestroy());
    EXPECT_FALSE(bed.isShown("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/img_shuangbeijiangli"));
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/lba_gem"), std::to_string(gems));
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/lba_gold"), std::to_string(gold * 200));
    EXPECT_EQ(g_User.gem, kStartGems + gems);
    EXPECT_GE(*g_User.gold, kStartGold + gold * 200);
    touchAt(kBesideTheBoard);
    bed.advance(0.1);
    EXPECT_EQ(game(), nullptr);
}

TEST_F(CrazyDropFlow, AGameWithNothingEndsAtOnceAndAReportRefusedStillLetsThePlayerOut) {
    crazyDropResponse empty;
    empty.set_errorid(0);
    ASSERT_TRUE(server->send("crazyDropResponse", empty));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return game() != nullptr; }));
    clsCrazyDropPage& page = *game();
    bed.advance(0.15);
    EXPECT_EQ(page.getState(), "StateDropEnd") << "the first tick ends a game of no objects";

    // The server takes the report but its answer is an error (here, scripted).
    server->silent(true);
    bed.advance(3.1);
    ASSERT_TRUE(
        test::deliverUntil(*server, [this] { return server->applied("crazyDropRewardRequest") > 0; }));
    EXPECT_THAT(requests(), ElementsAre("crazyDropRewardRequest 0,0,0,0"));
    crazyDropRewardResponse refused;
    refused.set_errorid(100007);
    ASSERT_TRUE(server->send("crazyDropRewardResponse", refused));
    ASSERT_TRUE(
        test::deliverUntil(*server, [] { return !g_eventResponse.isPending("crazyDropRewardResponse"); }));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 100007);
    EXPECT_TRUE(page.canDestroy()) << "an error answer to the report leaves a way out";
    touchAt(kBesideTheBoard);
    bed.advance(0.1);
    EXPECT_EQ(game(), nullptr);
}

TEST_F(CrazyDropFlow, ABoughtGameThenARefusalThatOpensNoGame) {
    ASSERT_NO_FATAL_FAILURE(startFreeGame());
    game()->destroy();
    // The second free game waits for the cool-down; a VIP 0 player may buy one game a day.
    crazyDropRequest request;
    ASSERT_TRUE(crazyDropRequestPending().send(request));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return game() != nullptr; }));
    EXPECT_EQ(g_User.crazyDropGemCount, 1);
    EXPECT_EQ(g_User.gem, kStartGems - ch_crazyDropExtraBuyCost(0));
    game()->destroy();
    // Nothing left while the cool-down runs: the server's error opens no game.
    ASSERT_TRUE(crazyDropRequestPending().send(request));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return !bed.tips().empty(); }));
    EXPECT_EQ(bed.tips().back().id, 22003);
    bed.advance(0.1);
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(g_User.crazyDropGemCount, 1);
}

// The game drawn offscreen mid-play and with its reward, against the reference images; the
// game opens through the program's own handler of the start answer.
class CrazyDropImage : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        bed.loadGameData();
        before_ = setRuleRandomSource(
            [this](int lo, int hi) { return lo + static_cast<int>(next_++ % (hi - lo + 1)); });
    }
    void TearDown() override {
        setRuleRandomSource(before_);
        UserTest::TearDown();
    }

private:
    RuleRandomSource before_;
    unsigned next_ = 0;
};

TEST_F(CrazyDropImage, MidGameAndTheDoubledReward) {
    crazyDropResponse start;
    start.set_errorid(0);
    start.set_gemnum(75);
    start.set_goldnum(125);
    start.set_shitnum(15);
    start.set_boxnum(15);
    ASSERT_EQ(spt_OnPacketHandler("crazyDropResponse", start.SerializeAsString()), 0);
    auto* page = dynamic_cast<clsCrazyDropPage*>(bed.find("kTagCrazyDropPage"));
    ASSERT_NE(page, nullptr);
    bed.advance(12.3);
    std::vector<clsDropItem*> falling = page->visibleItems();
    ASSERT_GE(falling.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::TouchDispatcher& touch = engine::director().touch();
        const engine::Vec2 at = falling[i]->parent()->convertToWorldSpace(falling[i]->position());
        touch.touchBegan(at);
        touch.touchEnded(at);
    }
    bed.advance(0.2);
    test::expectScreenLikeReference(bed, "crazy_drop_play.png", "crazydrop-");

    crazyDropRewardResponse reward;
    reward.set_errorid(0);
    reward.set_times(2);
    reward.set_gem(12);
    reward.set_gold(3400);
    for (const int item : {5101, 5103, 5104, 5318, 110100}) {
        RewardMsg& entry = *reward.add_items();
        entry.set_type(static_cast<int>(Enum_LootType::Item));
        entry.set_value(item);
        entry.set_count(1);
    }
    ASSERT_EQ(spt_OnPacketHandler("crazyDropRewardResponse", reward.SerializeAsString()), 0);
    bed.advance(4);
    EXPECT_TRUE(page->canDestroy());
    EXPECT_TRUE(bed.isShown("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/img_shuangbeijiangli"));
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/lba_gem"), "24");
    EXPECT_EQ(bed.text("kTagCrazyDropPage/pnl_root/pnl_result/img_bg/lba_gold"), "6800");
    test::expectScreenLikeReference(bed, "crazy_drop_result.png", "crazydrop-");
}

} // namespace
