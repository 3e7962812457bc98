// The world boss against the loopback game server, opened from the hub's world-boss entry: the
// window closed (the start countdown, the last fight's results and board, a tap refused), the
// window open (an attack fights the server's boss in a pushed battle scene, the rest and its
// paid clear), the hits the server pushes shown paced once the page is entered again, a refused
// attack that lets the numbers go on, and the hit-point bar of a boss without a maximum.

#include "LoopbackPageFixture.h"
#include "client/object/number/Number.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/LeaveBattle.h"
#include "client/pages/bossBattle/BossBattlePage.h"
#include "client/pages/rank/RankRows.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/ui/ScrollView.h"
#include "support/LocalFields.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include <bossbattle.pb.h>

namespace {

using testing::ElementsAre;

// This path starts in the hub's own layout, while kBoss starts at the page's tag. kBoss ends in a
// slash because text() and shown() append the rest of the path directly.
constexpr const char* kEntry = "pnl_root/pnl_world/pnl_orgin/img_world/btn_shijieboss";
constexpr const char* kBoss = "kTagBossBattlePage/pnl_root/pnl_boss/";
// Used for the logged-in player and for that player's row on the damage board; the board finds the
// own row by comparing this id.
constexpr std::int64_t kOwnId = 10001;

BossRankMsg harm(std::int64_t playerID, const char* name, std::int64_t damage) {
    BossRankMsg entry;
    entry.set_playerid(playerID);
    entry.set_name(name);
    entry.set_harm(damage);
    return entry;
}

// openAt() has to run first: it starts the server, logs in and opens the page the other helpers
// read. Helpers that assert are called inside ASSERT_NO_FATAL_FAILURE, because a fatal failure
// ends only the function it happens in and the test would otherwise carry on.
class BossBattleTest : public test::LoopbackPageTest {
protected:
    BossBattleTest() : LoopbackPageTest(0) {}

    // The player (level 30, 1000 gems) logged in at that moment and the world boss opened.
    void openAt(double at, const std::function<void(loopback::PlayerSave&)>& fill = {}) {
        // Set before the server starts and the player logs in, so the window counts as open or
        // closed from the first answer on.
        setCalendar(at);
        loopback::ServerOptions options;
        PlayerInfoMsg& player = test::addPlayer(options.save);
        player.set_playerid(kOwnId);
        player.set_gem(1000);
        test::addLead(options.save, 1, VAR_LEAD_HERO[0], 30);
        if (fill) {
            // Runs after the standard values are written, so a test can replace them, as the
            // refused clear does with the 1000 gems.
            fill(options.save);
        }
        ASSERT_NO_FATAL_FAILURE(
            LoopbackPageTest::startServer(std::move(options), [] { return g_User.gem.has_value(); }));
        ASSERT_TRUE(bed.tap(kEntry)) << bed.missing();
        ASSERT_NE(page(), nullptr);
        // The page opens before the server has answered. Its texts mean nothing until info() is
        // filled, so this waits for that.
        deliver([this] { return boss().info().has_value(); });
    }
    // Under the hub, where the handlers find it, also while a battle is on top.
    clsBossBattlePage* page() const {
        clsMainScene* hub = GetMainScene();
        return hub == nullptr ? nullptr
                              : dynamic_cast<clsBossBattlePage*>(hub->childByTag(kTagBossBattlePage));
    }
    // For callers that need the page to be open. The exception ends the test with a clear message,
    // where a null pointer would crash it.
    clsBossBattlePage& boss() const {
        clsBossBattlePage* open = page();
        if (open == nullptr) {
            throw std::logic_error("the world boss page is not open");
        }
        return *open;
    }
    // A widget that is not found reads as a question mark, so the comparison fails and shows it
    // instead of throwing on an empty optional.
    std::string text(const std::string& path) const { return bed.text(kBoss + path).value_or("?"); }
    bool shown(const std::string& path) const { return bed.isShown(kBoss + path); }
    // Counts the flying numbers by type among the page's direct children; numbers placed deeper in
    // the tree would not be counted.
    std::size_t numbersShown() const {
        std::size_t count = 0;
        for (const engine::NodePtr& child : boss().children()) {
            count += dynamic_cast<clsNumber*>(child.get()) != nullptr ? 1 : 0;
        }
        return count;
    }
    // Names each attack request by its cleanupcd flag: clear when the rest is paid away, attack
    // otherwise. Frames of other kinds give an empty string, which attacksOnly() removes.
    std::vector<std::string> attacks() const {
        return sent([](const loopback::Received& frame) {
            if (frame.frame.name != "bossBattleRequest") {
                return std::string();
            }
            bossBattleRequest body;
            body.ParseFromString(frame.frame.body);
            return std::string(body.cleanupcd() ? "clear" : "attack");
        });
    }
    std::vector<std::string> attacksOnly() const {
        std::vector<std::string> all = attacks();
        std::erase(all, "");
        return all;
    }
    // The attack's answer arrives and the battle scene is pushed under the hub's cover.
    void awaitBattle() {
        // Found under the hub: the battle scene may be on top already.
        deliver([this] {
            // A page that is gone also ends the wait; the scene check below then decides whether
            // the battle really came.
            const clsBossBattlePage* open = page();
            return open == nullptr || !open->attackOut();
        });
        // Gives the cover time to close and the battle scene time to be pushed before the running
        // scene is checked.
        bed.advance(1.5);
        ASSERT_NE(dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene()), nullptr);
    }
    // As the result page leaves it: under the battle's cover, back to the hub.
    void leaveTheBattle() {
        ASSERT_TRUE(leaveBattle());
        bed.advance(1.5);
        ASSERT_EQ(engine::director().runningScene(), GetMainScene());
    }
    // Sends hits of 100, 200 and so on, then waits until at least that many are queued on the
    // page, since they come over the connection and not at once.
    void pushHits(int count) {
        for (int k = 1; k <= count; ++k) {
            bossHitResponse hit;
            hit.set_harm(100 * k);
            ASSERT_TRUE(server->send("bossHitResponse", hit));
        }
        deliver([this, count] { return boss().queuedHits() >= static_cast<std::size_t>(count); });
    }
};

TEST_F(BossBattleTest, WithTheWindowClosedItCountsToTheStartShowsTheLastFightAndRefusesTheTap) {
    // From 10:57:55 it is 9 hours, 2 minutes and 5 seconds to 20:00, which is the countdown
    // expected below. The saved fight began the evening before, so its results are those of the
    // last fight.
    ASSERT_NO_FATAL_FAILURE(openAt(test::localMoment(2015, 2, 5, 10, 57, 55), [](loopback::PlayerSave& save) {
        WorldBossRecordMsg& boss = save.worldBoss.emplace();
        boss.set_fightbegan(static_cast<std::int64_t>(test::localMoment(2015, 2, 4, 20)));
        boss.set_hp(0);
        boss.set_maxhp(5000);
        boss.set_deathcount(3);
        boss.set_killed(true);
        boss.set_lastkillername("紫霄真人");
        // Another player shares the player's name; the own row goes by id. Fifteen on the list.
        save.worldBossHarms.push_back(harm(20001, "紫霄真人", 3000));
        save.worldBossHarms.push_back(harm(30001, "player", 2500));
        save.worldBossHarms.push_back(harm(kOwnId, "player", 1200));
        // Twelve rows with damage from 100 down to 89 rank below the three named ones and bring
        // the list to fifteen, more than the board builds rows for.
        for (int k = 0; k < 12; ++k) {
            save.worldBossHarms.push_back(harm(40000 + k, "散修", 100 - k));
        }
    }));
    bed.advance(0.2);
    EXPECT_TRUE(shown("pnl_kaishidaojishi"));
    EXPECT_EQ(text("pnl_kaishidaojishi/lba_shijian"), "09:02:05") << "until 20:00";
    EXPECT_FALSE(shown("pnl_jieshudaojishi"));
    EXPECT_FALSE(shown("pnl_kezhandou"));
    EXPECT_FALSE(shown("ldb_bossHP"));
    EXPECT_TRUE(shown("pnl_jieshu"));
    EXPECT_EQ(text("pnl_jieshu/lbt_paiming1"), "紫霄真人");
    EXPECT_EQ(text("pnl_jieshu/lbt_paiming2"), "player");
    EXPECT_EQ(text("pnl_jieshu/lbt_paiming3"), "player");
    EXPECT_EQ(text("pnl_jieshu/lbt_jishamingzi"), "紫霄真人");

    ASSERT_TRUE(bed.tap(std::string(kBoss) + "btn_paihang"));
    deliver([this] { return boss().damageBoard().isOpen(); });
    bed.advance(0.5);
    auto* list = getwidget<ui::ScrollView>(boss().damageBoard().root(), {"pnl_paiming", "slv_list"});
    ASSERT_NE(list, nullptr);
    const auto& rows = list->innerContainer().children();
    ASSERT_EQ(rows.size(), 10u) << "the top ten";
    const double height = rows[0]->contentSize().height;
    // Only ten rows are built, but the scroll area is as high as all fifteen plus 10. A list that
    // needs less than the visible height takes that height instead.
    EXPECT_DOUBLE_EQ(list->innerContainerSize().height,
                     std::max(15 * height + 10, list->contentSize().height));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Row 1 carries the same name as row 2, yet only row 2 has the player's id and so gets the
        // frame.
        EXPECT_EQ(getwidget(rows[k].get(), {"img_biankuang"})->isVisible(), k == 2) << "row " << k;
    }
    EXPECT_EQ(labelString(*getwidget(rows[2].get(), {"lba_shanghai"})), "1200");
    EXPECT_EQ(labelString(*getwidget(boss().damageBoard().root(), {"pnl_paiming", "lba_paiming"})), "3");

    bed.advance(0.3);
    // The board lies over the boss, so it is closed and given time to go before the boss is
    // tapped.
    boss().damageBoard().close();
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap(std::string(kBoss) + "pnl_boss"));
    bed.advance(0.3);
    EXPECT_THAT(tipIds(), ElementsAre(28000));
    // The page refuses the tap by itself: the tip appears and no request reaches the server.
    EXPECT_THAT(attacksOnly(), ElementsAre());

    // Home: the page goes and the hub's widgets come back.
    ASSERT_TRUE(bed.tap("kTagBossBattlePage/pnl_root/pnl_biaoqian/btn_zhuye"));
    bed.advance(1);
    EXPECT_EQ(page(), nullptr);
    ASSERT_NE(GetMainScene(), nullptr);
    EXPECT_TRUE(GetMainScene()->uiRoot().isVisible());
}

TEST_F(BossBattleTest, InTheWindowAnAttackFightsTheServersBossAndItsRestIsClearedForGems) {
    // At 20:05 the end countdown reads 25 minutes, so the window closes at 20:30.
    ASSERT_NO_FATAL_FAILURE(openAt(test::localMoment(2015, 2, 5, 20, 5)));
    bed.advance(0.2);
    EXPECT_TRUE(shown("pnl_jieshudaojishi"));
    EXPECT_EQ(text("pnl_jieshudaojishi/lba_shijian"), "00:25:00");
    EXPECT_TRUE(shown("pnl_kezhandou"));
    EXPECT_FALSE(shown("pnl_xiuzheng"));
    EXPECT_FALSE(shown("pnl_jieshu"));
    EXPECT_TRUE(shown("img_weirubang")) << "no damage yet";
    EXPECT_FALSE(shown("lba_paiming"));

    ASSERT_TRUE(bed.tap(std::string(kBoss) + "pnl_boss"));
    // Both flags are set by the tap itself, before any answer. The first marks the request as
    // under way, the second keeps the numbers back while the battle is on its way.
    EXPECT_TRUE(boss().attackOut());
    EXPECT_TRUE(boss().numbersPaused());
    ASSERT_NO_FATAL_FAILURE(awaitBattle());
    auto* battle = dynamic_cast<clsPvBBattle*>(g_User.battle.get());
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->bossInfo().maxHp.has_value());
    EXPECT_GT(*battle->bossInfo().maxHp, 0);
    EXPECT_FALSE(boss().attackOut());
    // The hits of the fight arrive while it plays; they wait on the page under the hub.
    deliver([this] { return boss().queuedHits() > 0; });
    const std::size_t queued = boss().queuedHits();
    bed.advance(1);
    EXPECT_EQ(boss().queuedHits(), queued) << "no number shows under the battle";

    ASSERT_NO_FATAL_FAILURE(leaveTheBattle());
    bed.advance(0.1);
    // Back on the hub, the page has to receive new figures from the server before the rest, the
    // rank and the damage can be read. A curharm above zero marks the answer that includes this
    // fight.
    deliver([this] { return boss().info().value_or(bossBattleInfoResponse{}).curharm() > 0; });
    EXPECT_TRUE(shown("pnl_xiuzheng")) << "resting";
    EXPECT_FALSE(shown("pnl_kezhandou"));
    // This player is the only one with damage, so the rank is 1, and the sign for no rank gives
    // way to the number.
    EXPECT_EQ(text("lba_paiming"), "1");
    EXPECT_TRUE(shown("lba_paiming"));
    EXPECT_EQ(text("lba_shanghai"),
              std::to_string(boss().info().value_or(bossBattleInfoResponse{}).curharm()));

    bed.advance(0.6);
    // Clears earlier tips, so the one counted next comes from this tap.
    bed.clearTips();
    ASSERT_TRUE(bed.tap(std::string(kBoss) + "pnl_boss"));
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 28002);
    ASSERT_EQ(bed.tips()[0].args.size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(bed.tips()[0].args[0].value()), 1) << "the first clear";
    EXPECT_EQ(std::get<std::int64_t>(bed.tips()[0].args[1].value()), 10) << "gems";
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_NO_FATAL_FAILURE(awaitBattle());
    // The paid clear is itself the request for the second fight; no further attack follows it. Its
    // price of 10 takes the gems from 1000 to 990 and the count of clears from 0 to 1.
    EXPECT_THAT(attacksOnly(), ElementsAre("attack", "clear"));
    EXPECT_EQ(g_User.gem, 990);
    EXPECT_EQ(g_User.bossBattleCDCount, 1);
}

TEST_F(BossBattleTest, PushedHitsShowAboutEverySecondTickHalfASecondAfterThePageIsEnteredAgain) {
    ASSERT_NO_FATAL_FAILURE(openAt(test::localMoment(2015, 2, 5, 20, 5)));
    ASSERT_TRUE(bed.tap(std::string(kBoss) + "pnl_boss"));
    ASSERT_NO_FATAL_FAILURE(awaitBattle());
    deliver([this] { return boss().queuedHits() > 0; });
    const std::size_t fromTheFight = boss().queuedHits();
    ASSERT_NO_FATAL_FAILURE(pushHits(6));
    // At least one hit from the fight and six pushed ones make seven or more, so the queue cannot
    // run dry before the four numbers required below.
    const std::size_t waiting = fromTheFight + 6;

    ASSERT_NO_FATAL_FAILURE(leaveTheBattle());
    bed.advance(0.4);
    EXPECT_EQ(boss().queuedHits(), waiting) << "paused for half a second";
    // The clock now stands 1.5 s after the return. With the half-second pause taken off, about one
    // second of showing is left, and a range of 4 to 7 allows for where the ticks happen to fall.
    bed.advance(1.1);
    const std::size_t left = boss().queuedHits();
    EXPECT_LT(left, waiting);
    EXPECT_GE(waiting - left, 4u);
    EXPECT_LE(waiting - left, 7u) << "one number every second tick";
    EXPECT_GT(numbersShown(), 0u);
}

TEST_F(BossBattleTest, ARefusedClearLetsTheNumbersGoOnAndTheBossBeTappedAgain) {
    ASSERT_NO_FATAL_FAILURE(openAt(test::localMoment(2015, 2, 5, 20, 5), [](loopback::PlayerSave& save) {
        // No gems, and a rest that lasts until 20:06 while the clock stands at 20:05. The tap
        // therefore offers the paid clear, and the server has to refuse it.
        save.playerinfo->set_gem(0);
        save.playerinfo->set_bossbattlecd(static_cast<std::int64_t>(test::localMoment(2015, 2, 5, 20, 6)));
    }));
    // Lets the half-second pause after entering pass, so that numbersPaused() below reports the
    // pause set by the attack.
    bed.advance(0.6);
    ASSERT_NO_FATAL_FAILURE(pushHits(4));
    ASSERT_TRUE(bed.tap(std::string(kBoss) + "pnl_boss"));
    ASSERT_TRUE(bed.confirmLastTip());
    EXPECT_TRUE(boss().numbersPaused());
    deliver([this] { return !boss().attackOut(); });
    // The first tip is the page's question about the price, the second comes with the server's
    // refusal.
    EXPECT_THAT(tipIds(), ElementsAre(28002, 100000));
    EXPECT_FALSE(boss().numbersPaused()) << "no battle comes to pause them";
    const std::size_t waiting = boss().queuedHits();
    bed.advance(1);
    // A shrinking queue shows that the numbers really run again, beyond the flag being cleared.
    EXPECT_LT(boss().queuedHits(), waiting);
    EXPECT_EQ(dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene()), nullptr);
}

// A maximum of zero or less gives 0 without dividing by it. Otherwise the share is held between 0
// and 100: 250 of 1000 is 25, 1500 of 1000 stops at 100, and -5 of 1000 at 0.
TEST(BossHpPercent, ABossWithoutAMaximumShowsEmpty) {
    const struct {
        double hp;
        double maxHp;
        double percent;
    } cases[] = {{0, 0, 0}, {500, 0, 0}, {500, -1, 0}, {250, 1000, 25}, {1500, 1000, 100}, {-5, 1000, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(bossHpPercent(c.hp, c.maxHp), c.percent) << c.hp << " of " << c.maxHp;
    }
}

} // namespace
