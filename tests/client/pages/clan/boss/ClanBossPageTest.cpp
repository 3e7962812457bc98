// The clan boss hall opened from the clan home's building against the loopback server: each
// boss's share of hit points (empty without an entry or with maxima of 0), the killed stamps
// and glows, the reset clock, the price of the attacks past the free ten, a new set of bosses
// at the founder's difficulty rebinding the attack buttons and lifting the stamps, an attack
// starting its battle, and the hall against its reference image.

#include "client/pages/clan/boss/ClanBossPage.h"

#include "ClanHomeFixture.h"
#include "client/pages/PageManager.h"
#include "client/scene/battle/Battlescene.h"
#include "client/user/ClientUser.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/ui/Labels.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/ClanBosses.h"
#include "tools/gameServer/Clans.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include <faction.pb.h>

namespace {

using test::ClanHomeTest;

// Tip raised in place of an immediate send once ten attacks have been made; its single argument is
// the price.
constexpr int kTipExtraAttack = 600033;
constexpr int kTipNotNow = 100007;

// Fixture that puts the player in a clan with standing bosses and opens the hall through the clan
// home. Tests edit the save through startHall, act with taps, then read the drawn widgets by path
// and the requests sent.
class ClanBossHallTest : public ClanHomeTest {
protected:
    // A founder of a level-5 clan whose bosses stood up `stoodAgo` seconds ago, edited by `bosses`.
    void startHall(int attacksMade, std::int64_t stoodAgo,
                   const std::function<void(loopback::Clan&)>& bosses = {}) {
        // Captures by value, so the stored function holds its own copies and does not depend on
        // startHall's parameters. The attack count is set again after the bosses stand, so the
        // save ends with attacksMade whatever that set-up does to it, and the test's own edits
        // come last, on a finished set.
        editSave = [=](loopback::PlayerSave& save) {
            save.playerinfo->set_atkfactionbosscount(0);
            loopback::Clan& clan = save.clans.back();
            loopback::standClanBosses(save, clan, static_cast<std::int64_t>(kNow) - stoodAgo);
            save.playerinfo->set_atkfactionbosscount(attacksMade);
            if (bosses) {
                bosses(clan);
            }
        };
        Clan clan;
        clan.position = 1;
        clan.level = 5;
        // An ASSERT inside a helper only returns from that helper. This wrapper, used by the
        // callers of startHall too, stops the test before it works with a half-opened hall.
        ASSERT_NO_FATAL_FAILURE(start(clan, {}));
        openHome();
        openBuilding("btn_fumo");
        ASSERT_NO_THROW(hall());
        // Drops the tips collected while the pages opened, so the tests can count from none.
        bed.clearTips();
    }

    // Looks the page up afresh on each call, from the running home. It throws instead of returning
    // null so that callers can chain on the result; startHall turns that into a test failure.
    static clsClanBossPage& hall() {
        clsClanHomePage* home = clsClanHomePage::running();
        auto* page = home != nullptr ? dynamic_cast<clsClanBossPage*>(home->clanBossPage()) : nullptr;
        if (page == nullptr) {
            throw std::logic_error("the clan boss hall did not open");
        }
        return *page;
    }
    static std::string path(const std::string& rest) {
        return hallPath("kTagClanBossPage", "pnl_fumo/" + rest);
    }
    // Panels count from 1 while bossinfo counts from 0: panel 2 shows bossinfo(1).
    static std::string panel(int k, const std::string& rest) {
        return path("pnl_boss" + std::to_string(k) + "/" + rest);
    }
    // A missing node is reported as a failure as well as giving false, so expecting something
    // hidden cannot pass on a mistyped path.
    bool visible(const std::string& at) const {
        const engine::Node* node = bed.find(at);
        EXPECT_NE(node, nullptr) << at;
        return node != nullptr && node->isVisible();
    }
    // Gives -1 when the bar is missing, which no check expects, so an absent bar is not mistaken
    // for an empty one.
    double bar(int k) const {
        const auto* loading =
            dynamic_cast<const ui::LoadingBar*>(bed.find(panel(k, "img_xueliang/img_ditiao/ldb_xuetiao")));
        return loading != nullptr ? loading->percent() : -1;
    }
    // The "?" keeps a missing label apart from one that is there but empty, the text expected for
    // an unknown share.
    std::string share(int k) const {
        return bed.text(panel(k, "img_xueliang/img_ditiao/lba_xueliang")).value_or("?");
    }
    // Unlike visible, a missing button simply gives false here, without a failure of its own.
    bool glows(const std::string& button) const {
        const engine::Node* node = bed.find(button);
        return node != nullptr && node->childByName("clanBossGlow") != nullptr;
    }
    // Puts each request into words in the order sent. Other requests come back under their own
    // name instead of being dropped, so an unexpected one breaks the comparison.
    std::vector<std::string> attacks() const {
        return sent([](const loopback::Received& frame) {
            if (frame.frame.name == "factionBossRequest") {
                return "attack " + std::to_string(frame.body<factionBossRequest>()->bossid());
            }
            if (frame.frame.name == "updateFactionBossRequest") {
                return "level " + std::to_string(frame.body<updateFactionBossRequest>()->bosslevel());
            }
            return frame.frame.name;
        });
    }
};

// Boss 1 at 30 of 100 and 45 of 100 with a third enemy of maximum 0, boss 2 killed, boss 3 with
// maxima of 0, boss 4 without an entry.
void mixedBosses(loopback::Clan& record) {
    FactionInfoMsg& clan = record.info;
    FactionBossHpMsg& first = *clan.mutable_bossinfo(0);
    // Clears the enemies of the set-up so that only these three count: (30 + 45) of (100 + 100) is
    // 37.5 percent, and the 0 of 0 adds nothing to either sum.
    first.clear_npcinfo();
    for (const auto& [hp, maxHp] : {std::pair{30.0, 100.0}, {45.0, 100.0}, {0.0, 0.0}}) {
        FactionBossNpcMsg& npc = *first.add_npcinfo();
        npc.set_hp(hp);
        npc.set_maxhp(maxHp);
    }
    // Only the hit points go to 0. The maxima stay, which makes this a known share of 0, a kill,
    // and not an unknown one.
    for (FactionBossNpcMsg& npc : *clan.mutable_bossinfo(1)->mutable_npcinfo()) {
        npc.set_hp(0);
    }
    for (FactionBossNpcMsg& npc : *clan.mutable_bossinfo(2)->mutable_npcinfo()) {
        npc.set_hp(0);
        npc.set_maxhp(0);
    }
    // Drops the last entry of the repeated field, which is boss 4 as long as the set holds four
    // bosses.
    clan.mutable_bossinfo()->RemoveLast();
}

TEST_F(ClanBossHallTest, EachBossShowsItsShareAndAnUnknownShareShowsEmpty) {
    ASSERT_NO_FATAL_FAILURE(startHall(3, 100000, mixedBosses));
    // The label writes 37.5 as "37?5;", with the question mark where the decimal point belongs and
    // a semicolon after the single decimal.
    EXPECT_EQ(share(1), "37?5;");
    EXPECT_DOUBLE_EQ(bar(1), 37.5);
    EXPECT_EQ(share(2), "0?0;");
    EXPECT_EQ(bar(2), 0);
    // An unknown share draws the same empty bar as a kill, so the bar cannot tell the two apart;
    // the blank text, the attack button and the missing stamp do.
    for (const int unknown : {3, 4}) {
        EXPECT_EQ(share(unknown), "") << unknown;
        EXPECT_EQ(bar(unknown), 0) << unknown;
        EXPECT_TRUE(visible(panel(unknown, "btn_zhusha"))) << "an unknown share is no kill: " << unknown;
        EXPECT_FALSE(visible(panel(unknown, "img_yizhusha"))) << unknown;
    }
    EXPECT_TRUE(visible(panel(1, "btn_zhusha")));
    EXPECT_FALSE(visible(panel(1, "img_yizhusha")));
    EXPECT_FALSE(visible(panel(2, "btn_zhusha")));
    EXPECT_TRUE(visible(panel(2, "img_yizhusha")));
    EXPECT_TRUE(glows(panel(2, "btn_jiangli"))) << "a killed boss's reward not claimed glows";
    EXPECT_FALSE(glows(panel(1, "btn_jiangli")));
    EXPECT_FALSE(glows(path("btn_jiangli"))) << "bosses still stand";

    EXPECT_EQ(bed.text(path("img_tiaozhancishu/lba_tiaozhancishu")), "7");
    EXPECT_EQ(bed.text(path("img_ditiao/img_nandudi/img_nandu/lbt_wenzi")), "简单");
    EXPECT_EQ(bed.text(path("pnl_nandu/img_nandu/lbt_nandu/lbt_nandu")), "简单") << "no difficulty chosen";
    EXPECT_TRUE(visible(path("img_ditiao/btn_shezhi"))) << "the founder's menu";
    EXPECT_EQ(bed.text(path("pnl_nandu/img_nandu/img_dengji3/lbt_wenzi")), "仙派4级开启");

    // The reset clock runs from the set-up, two days, down to 0 and stays there.
    EXPECT_EQ(bed.text(path("lba_chongzhihou")), "20:13:20");
    // 172800 seconds less the 100000 already gone leave 72800, or 20:13:20. These two calls
    // together take exactly one second off.
    passTime(1);
    bed.advance(1);
    EXPECT_EQ(bed.text(path("lba_chongzhihou")), "20:13:19");
    // 72799 seconds were left, so this goes 27201 past the end; the clock must hold at zero and
    // not turn negative.
    passTime(100000);
    bed.advance(1);
    EXPECT_EQ(bed.text(path("lba_chongzhihou")), "00:00:00");
}

TEST_F(ClanBossHallTest, AttacksPastTheFreeTenAskToPayTheirPrice) {
    // No price and a price of 0 are different cases: the attack after ten asks although it costs
    // 0. From there each further attack adds 10 up to 50, so 11 made gives 10, 15 gives 50, and 30
    // still gives 50.
    const struct {
        int made;
        std::optional<std::int64_t> price; // none: sent at once
    } cases[] = {{0, std::nullopt}, {9, std::nullopt}, {10, 0}, {11, 10}, {15, 50}, {30, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        ASSERT_NO_FATAL_FAILURE(startHall(c.made, 1000));
        // Read before the tap, so the request can be compared with the boss the panel was showing.
        const int boss = hall().drawnBossId(1);
        EXPECT_EQ(bed.text(path("img_tiaozhancishu/lba_tiaozhancishu")),
                  std::to_string(std::max(0, 10 - c.made)));
        tap(panel(1, "btn_zhusha"));
        if (c.price) {
            ASSERT_EQ(bed.tips().size(), 1u);
            EXPECT_EQ(bed.tips()[0].id, kTipExtraAttack);
            ASSERT_EQ(bed.tips()[0].args.size(), 1u);
            // std::get by type also checks how the price is held: anything but a 64-bit integer
            // throws and fails the test.
            EXPECT_EQ(std::get<std::int64_t>(bed.tips()[0].args[0].value()), *c.price);
            EXPECT_TRUE(bed.tips()[0].hasConfirm && bed.tips()[0].hasCancel);
            EXPECT_EQ(attacks(), std::vector<std::string>{}) << "nothing before the OK";
            ASSERT_NO_FATAL_FAILURE(confirmAlert());
        } else {
            EXPECT_EQ(bed.tips().size(), 0u);
        }
        EXPECT_EQ(attacks(), std::vector<std::string>{"attack " + std::to_string(boss)});
        // Closes the home so that the next case opens it, and the hall, anew from its own save.
        GetPageManager().destroyPage(kTagClanHomePage);
    }
}

TEST_F(ClanBossHallTest, ANewSetAtTheChosenDifficultyRebindsTheAttacksAndLiftsTheStamps) {
    // Leaves the set 600 seconds to run, with 12 attacks made and boss 2 killed, so the new set
    // has a count to reset and a stamp to lift.
    ASSERT_NO_FATAL_FAILURE(startHall(12, 172800 - 600, [](loopback::Clan& clan) {
        for (FactionBossNpcMsg& npc : *clan.info.mutable_bossinfo(1)->mutable_npcinfo()) {
            npc.set_hp(0);
        }
    }));
    const int oldFirst = hall().drawnBossId(1);
    EXPECT_TRUE(visible(panel(2, "img_yizhusha")));

    // The founder chooses the next difficulty; the standing set keeps its own.
    tap(path("img_ditiao/btn_shezhi"));
    EXPECT_TRUE(visible(path("pnl_nandu")));
    tap(path("pnl_nandu/img_nandu/btn_putong"));
    // bossLevel is the founder's choice and curBossLevel the level of the standing set. Only the
    // choice moves here, so the menu changes its name while the hall's label keeps the old one.
    deliver([] { return g_User.factionData && g_User.factionData->bossLevel == 2; });
    bed.advance(0.5);
    EXPECT_EQ(bed.text(path("pnl_nandu/img_nandu/lbt_nandu/lbt_nandu")), "普通");
    EXPECT_EQ(bed.text(path("img_ditiao/img_nandudi/img_nandu/lbt_wenzi")), "简单");
    // A touch on the shade above the menu closes it.
    engine::TouchDispatcher& touch = engine::director().touch();
    touch.touchBegan({320, 1050});
    touch.touchEnded({320, 1050});
    bed.advance(0.5);
    EXPECT_FALSE(visible(path("pnl_nandu")));

    // The set's time runs out; the next attack meets the new set, which the clan push draws.
    passTime(700);
    // With 700 seconds gone the set is 100 past its end, but the panel is still bound to the old
    // boss. The tap therefore asks the old price and, once confirmed, sends the old id.
    tap(panel(1, "btn_zhusha"));
    ASSERT_FALSE(bed.tips().empty());
    ASSERT_NO_FATAL_FAILURE(confirmAlert()); // 12 attacks made: the price of the old set
    deliver([] { return g_User.factionData && g_User.factionData->curBossLevel == 2; });
    bed.advance(0.5);
    EXPECT_EQ(tipIds().back(), kTipNotNow) << "the old boss no longer stands";
    const int newFirst = hall().drawnBossId(1);
    EXPECT_NE(newFirst, oldFirst);
    EXPECT_EQ(bed.text(path("img_ditiao/img_nandudi/img_nandu/lbt_wenzi")), "普通");
    EXPECT_EQ(bed.text(path("img_tiaozhancishu/lba_tiaozhancishu")), "10");
    EXPECT_EQ(bed.text(path("lba_chongzhihou")), "48:00:00");
    // Goes over all panels, including the second, whose stamp came from the old set.
    for (int k = 1; k <= clsClanBossPage::kBossPanels; ++k) {
        EXPECT_TRUE(visible(panel(k, "btn_zhusha"))) << k;
        EXPECT_FALSE(visible(panel(k, "img_yizhusha"))) << k;
        EXPECT_EQ(share(k), "100?0;") << k;
    }

    bed.clearTips();
    tap(panel(1, "btn_zhusha"));
    EXPECT_TRUE(bed.tips().empty()) << "the new set's attacks are free again";
    // The whole test's requests in order: the choice of level, the attack on the old boss, which
    // was sent but started no battle, and the one on its successor.
    EXPECT_EQ(attacks(), (std::vector<std::string>{"level 2", "attack " + std::to_string(oldFirst),
                                                   "attack " + std::to_string(newFirst)}));
    deliver([] { return g_User.battle != nullptr; });
    bed.advance(2);
    EXPECT_NE(dynamic_cast<clsBattlescene*>(engine::director().runningScene()), nullptr)
        << "the attack's battle plays";
}

// The ranking button opens the damage board and asks for the clan's damage: highest first, the
// player's own row marked and its place in the board's own-place label.
TEST_F(ClanBossHallTest, TheDamageRankingListsTheHighestFirstWithTheOwnPlace) {
    ASSERT_NO_FATAL_FAILURE(startHall(1, 1000, [](loopback::Clan& clan) {
        const int boss = clan.info.bossinfo(0).bossid();
        FactionMemberMsg& other = *clan.info.add_memberdata(); // a player the server keeps
        other.set_playerid(20001);
        other.set_position(4);
        // The player's two entries for this boss add up to 600.5, shown as 600, which puts it
        // second behind the 900 of player 20001.
        clan.bossHarms = {{boss, kPlayerID, 500}, {boss, 20001, 900}, {boss, kPlayerID, 100.5}};
    }));
    EXPECT_FALSE(hall().paihang->isOpen());
    tap(path("btn_paihangbang"));
    EXPECT_TRUE(hall().paihang->isOpen());
    EXPECT_EQ(sent().back(), "factionBossHarmRankRequest");
    ui::Widget& board = *hall().paihang->root();
    auto* list = ui::findAs<ui::ScrollView>(&board, "pnl_paiming/slv_list");
    ASSERT_NE(list, nullptr);
    // The rows arrive only with the answer to the request, so the list is read once it has
    // children.
    deliver([list] { return !list->innerContainer().children().empty(); });
    std::vector<std::string> rows;
    for (const engine::NodePtr& row : list->innerContainer().children()) {
        const auto* place = ui::findAs<ui::AtlasLabel>(row.get(), "lba_paiming");
        const auto* damage = ui::findAs<ui::AtlasLabel>(row.get(), "lba_shanghai");
        const engine::Node* frame = ui::findPath(row.get(), std::string_view("img_biankuang"));
        rows.push_back((place ? place->string() : "?") + " " + (damage ? damage->string() : "?") +
                       (frame != nullptr && frame->isVisible() ? " own" : ""));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 900", "2 600 own"}));
    const auto* own = ui::findAs<ui::AtlasLabel>(&board, "pnl_paiming/lba_paiming");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->string(), "2");
}

TEST_F(ClanBossHallTest, TheClanBossAsAPlayerSeesIt) {
    // The mixed set puts a part-filled bar, a killed stamp and two unknown shares into one
    // picture.
    ASSERT_NO_FATAL_FAILURE(startHall(3, 100000, mixedBosses));
    bed.advance(1);
    test::expectScreenLikeReference(bed, "clan_boss.png", "clanBoss-");
}

} // namespace
