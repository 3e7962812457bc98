// The competitive hub's robbing tab against the loopback game server, opened through the
// program's own registrations: the strip by category in its strict order, the pieces around
// the picture, compounding with its flight and overlay, protection bought for silver or a token
// and its clock, and the strip without any fragment list.

#include "RodeoFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "client/pages/loot/LootActivityPage.h"
#include "client/pages/loot/LootPages.h"
#include "client/pages/selectRival/SelectRivalPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>

#include <treasure.pb.h>

namespace {

using test::RodeoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kNoRow = 999999;
constexpr const char* kPage = "kTagRodeoActionPage/pnl_root/702/pnl_root/";
constexpr const char* kArea = "kTagRodeoActionPage/pnl_root/702/pnl_root/pnl_caozuoqu/";

// The fragment item ids of a treasure, in its row's order (six, 0 for none).
std::vector<int> fragmentsOf(int treasure) {
    const TreasureRow* row = g_treasureDataConfig.find(treasure);
    std::vector<int> ids = row != nullptr ? row->fragment : std::vector<int>();
    ids.resize(6, 0);
    return ids;
}

class LootTest : public RodeoTest {
protected:
    void TearDown() override {
        avoidRobRequestPending().answered();
        RodeoTest::TearDown();
    }

    // A player at the robbing level holding these fragment stacks (item id, count) and these
    // items.
    void startWith(std::vector<std::pair<int, int>> chips, std::vector<std::pair<int, int>> items = {},
                   std::int64_t gold = 1000) {
        Player player;
        player.fragment = false;
        player.fill = [chips, items, gold](loopback::PlayerSave& save) {
            save.playerinfo->set_gold(gold);
            save.playerinfo->set_vigour(12);
            save.playerinfo->set_avoidrobtime(0);
            InstanceId id = 100;
            for (const auto& [type, count] : chips) {
                ItemMsg& chip = save.treasureChips.emplace_back();
                chip.set_id(++id);
                chip.set_type(type);
                chip.set_count(count);
            }
            for (const auto& [type, count] : items) {
                ItemMsg& item = save.items.emplace_back();
                item.set_id(++id);
                item.set_type(type);
                item.set_count(count);
            }
        };
        ASSERT_NO_FATAL_FAILURE(start(player));
        ASSERT_NO_FATAL_FAILURE(openHub(FunctionPage::Loot));
        ASSERT_NE(page(), nullptr);
    }

    clsLootActivityPage* page() const {
        return hub() != nullptr ? hub()->tabPageAs<clsLootActivityPage>(kActivityLoot) : nullptr;
    }

    // The piece icon of a slot, nullptr for an empty slot.
    clsIconManager* piece(int slot) const {
        engine::Node* holder = bed.find(std::string(kArea) + "pnl_icon" + std::to_string(slot));
        return holder != nullptr ? dynamic_cast<clsIconManager*>(holder->childByTag(slot)) : nullptr;
    }
    bool isGrey(int slot) const {
        clsIconManager* icon = piece(slot);
        return icon != nullptr && icon->getIcon()->picture() != nullptr &&
               icon->getIcon()->picture()->color() == clsIcon::kGrey;
    }
};

TEST_F(LootTest, TheStripListsEachTreasureOfTheCategoryOnceByQualityThenId) {
    // Quality 9, 5, 7 and two treasures of quality 21 in the wrong order; a second stack of one
    // treasure, an emptied stack, a stack without a row and a mount.
    ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(1003)[0], 1},
                                       {kNoRow, 2},
                                       {fragmentsOf(1010)[0], 1},
                                       {fragmentsOf(1001)[0], 3},
                                       {fragmentsOf(1009)[2], 1},
                                       {fragmentsOf(1002)[1], 0},
                                       {fragmentsOf(1003)[4], 1},
                                       {fragmentsOf(2004)[0], 1},
                                       {fragmentsOf(1002)[3], 1}}));
    EXPECT_THAT(page()->treasureArray(), ElementsAre(1001, 1002, 1003, 1009, 1010));
    EXPECT_EQ(page()->currentItemType(), 1001);
    EXPECT_FALSE(bed.isShown(std::string(kPage) + "btn_fabao"));
    EXPECT_TRUE(bed.isShown(std::string(kPage) + "btn_zuoqi"));
    EXPECT_EQ(bed.text(std::string(kArea) + "lba_huoli"), "12/20");

    // The held piece bright with its count, the five others grey.
    ASSERT_NE(piece(1), nullptr);
    EXPECT_FALSE(isGrey(1));
    EXPECT_EQ(std::get<double>(piece(1)->getIcon()->count()), 3);
    for (int slot = 2; slot <= 6; ++slot) {
        EXPECT_TRUE(isGrey(slot)) << "slot " << slot;
    }

    // The arrows walk the strip and stop at its ends.
    const std::string left = std::string(kPage) + "img_bg/btn_jiantouzuo";
    const std::string right = std::string(kPage) + "img_bg/btn_jiantouyou";
    tap(left);
    EXPECT_EQ(page()->currentItemType(), 1001);
    for (const int expected : {1002, 1003, 1009, 1010, 1010}) {
        tap(right);
        EXPECT_EQ(page()->currentItemType(), expected);
    }
    // Five icons are wider than the strip: the last one scrolled the strip to its right edge.
    auto* strip = dynamic_cast<ui::ScrollView*>(bed.find(std::string(kPage) + "slv_icon"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->innerContainer().children().size(), 5U);
    EXPECT_DOUBLE_EQ(strip->innerContainerPosition().x,
                     strip->contentSize().width - strip->innerContainerSize().width);

    // Mounts, then artefacts again: the selection moves to the first listed treasure.
    tap(std::string(kPage) + "btn_zuoqi");
    EXPECT_EQ(page()->showType(), VAR_ZUOQI);
    EXPECT_THAT(page()->treasureArray(), ElementsAre(2004));
    EXPECT_EQ(page()->currentItemType(), 2004);
    EXPECT_TRUE(bed.isShown(std::string(kPage) + "btn_fabao"));
    EXPECT_FALSE(bed.isShown(std::string(kPage) + "btn_zuoqi"));
    tap(std::string(kPage) + "btn_fabao");
    EXPECT_EQ(page()->currentItemType(), 1001);

    // A missing piece opens its rob targets over the hub.
    ASSERT_NE(piece(2), nullptr);
    ASSERT_TRUE(engine::tapNode(*piece(2)->getIcon()->picture()).reached);
    bed.advance(0.3);
    auto* rivals = dynamic_cast<clsSelectRivalPage*>(GetPageManager().getPage(kTagActivitySelectRivalPage));
    ASSERT_NE(rivals, nullptr);
    EXPECT_EQ(rivals->fragmentType(), fragmentsOf(1001)[1]);
}

TEST_F(LootTest, AMountOnlyPlayerSeesNoArtefactAndCompoundsNothing) {
    ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(2001)[0], 1}}));
    EXPECT_THAT(page()->treasureArray(), IsEmpty());
    EXPECT_EQ(page()->currentItemType(), 0);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(piece(slot), nullptr);
    }
    tap(std::string(kArea) + "btn_hecheng");
    EXPECT_THAT(sent(), IsEmpty());
    tap(std::string(kPage) + "btn_zuoqi");
    EXPECT_EQ(page()->currentItemType(), 2001);
}

TEST_F(LootTest, CompoundingFliesThePiecesInOpensTheOverlayOnceAndRedrawsTheStrip) {
    std::vector<std::pair<int, int>> chips;
    for (const int fragment : fragmentsOf(1001)) {
        chips.emplace_back(fragment, fragment == fragmentsOf(1001)[0] ? 2 : 1);
    }
    chips.emplace_back(fragmentsOf(1002)[0], 1);
    ASSERT_NO_FATAL_FAILURE(startWith(chips));
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_FALSE(isGrey(slot)) << "slot " << slot;
    }

    tap(std::string(kArea) + "btn_hecheng");
    deliver([] { return !g_eventResponse.isPending(kTreasureCompoundAnswer); });
    EXPECT_EQ(test::lastRequest<treasureCompound>(*server, "treasureCompound").type(), 1001);
    EXPECT_EQ(bed.childWithTag("", kTagCompoundEffect), nullptr) << "the pieces are still flying";
    bed.advance(1);
    ASSERT_NE(bed.childWithTag("", kTagCompoundEffect), nullptr);
    EXPECT_EQ(server->save().treasures.size(), 1U);
    EXPECT_EQ(server->save().treasures.at(0).type(), 1001);
    EXPECT_EQ(g_User.allTreasuredArray.size(), 1U);

    // One of the doubled piece is left: the treasure stays listed, that piece held, the rest grey.
    EXPECT_THAT(page()->treasureArray(), ElementsAre(1001, 1002));
    EXPECT_EQ(page()->currentItemType(), 1001);
    EXPECT_FALSE(isGrey(1));
    for (int slot = 2; slot <= 6; ++slot) {
        EXPECT_TRUE(isGrey(slot)) << "slot " << slot;
    }

    // Again, once the overlay is closed, with pieces missing: the server's refusal.
    tap("kTagCompoundEffect");
    EXPECT_EQ(bed.childWithTag("", kTagCompoundEffect), nullptr);
    bed.clearTips();
    tap(std::string(kArea) + "btn_hecheng");
    deliver([this] { return !bed.tips().empty(); });
    EXPECT_THAT(tipIds(), ElementsAre(20802));
    EXPECT_EQ(server->save().treasures.size(), 1U);
}

TEST_F(LootTest, ProtectionIsBoughtForSilverOrForAToken) {
    const struct {
        const char* name;
        int tokens;
        TipId offer;
        bool paysSilver;
    } cases[] = {{"no token", 0, 400010, true}, {"a token", 2, 400009, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<std::pair<int, int>> items;
        if (each.tokens > 0) {
            items.emplace_back(VAR_AVOIDROB_ITEMTYPE, each.tokens);
        }
        ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(1001)[0], 1}}, items));
        const std::string time = std::string(kArea) + "lbt_time";
        const std::string offer = std::string(kArea) + "btn_mianzhan";
        EXPECT_EQ(bed.text(time), "00:00:00");
        EXPECT_EQ(bed.text(offer + "/lba_num"), "@" + std::to_string(each.tokens));

        // Cancel sends nothing; confirm sends the request once, however often it is tapped.
        tap(offer);
        ASSERT_THAT(tipIds(), ElementsAre(each.offer));
        EXPECT_EQ(bed.tips().back().args.size(), each.paysSilver ? 1U : 0U);
        ASSERT_TRUE(bed.cancelLastTip());
        tap(offer);
        ASSERT_TRUE(bed.confirmLastTip());
        tap(offer);
        ASSERT_TRUE(bed.confirmLastTip());
        deliver([] { return !avoidRobRequestPending().isPending(); });
        EXPECT_THAT(sent(), ElementsAre("avoidRobRequest"));
        const avoidRobRequest request = test::lastRequest<avoidRobRequest>(*server, "avoidRobRequest");
        EXPECT_EQ(request.has_gold(), each.paysSilver);
        EXPECT_EQ(request.gold(), each.paysSilver ? VAR_AVOID_GOLD : 0);
        EXPECT_EQ(g_User.gold, each.paysSilver ? 1000 - VAR_AVOID_GOLD : 1000);
        EXPECT_EQ(g_User.getItemCount(VAR_AVOIDROB_ITEMTYPE), each.paysSilver ? 0 : each.tokens - 1);
        EXPECT_EQ(bed.text(offer + "/lba_num"), "@" + std::to_string(each.paysSilver ? 0 : each.tokens - 1));
        EXPECT_EQ(bed.text(time), "04:00:00");
        passTime(3);
        bed.advance(1);
        EXPECT_EQ(bed.text(time), "03:59:57");
        hub()->destroy();
        bed.advance(0.1);
    }
}

// The protection's end reaching the page by the record push alone starts the clock, and a
// clock that ran out starts again for a new end.
TEST_F(LootTest, TheProtectionClockStartsAtEveryUpdateWhoseEndLiesAhead) {
    ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(1001)[0], 1}}));
    const std::string time = std::string(kArea) + "lbt_time";
    const auto protectFor = [](std::int64_t seconds) {
        pushPlayer([seconds](PlayerInfoMsg& info) {
            info.set_avoidrobtime(static_cast<std::int64_t>(kCalendarStart) + seconds);
        });
    };
    EXPECT_FALSE(page()->isProtectionClockRunning());
    protectFor(100);
    EXPECT_TRUE(page()->isProtectionClockRunning());
    bed.advance(2);
    EXPECT_EQ(bed.text(time), "00:01:40");
    passTime(40);
    bed.advance(1);
    EXPECT_EQ(bed.text(time), "00:01:00");

    passTime(70);
    bed.advance(1);
    EXPECT_EQ(bed.text(time), "00:00:00");
    EXPECT_FALSE(page()->isProtectionClockRunning()) << "an ended protection needs no clock";

    protectFor(3600 + 110);
    bed.advance(1);
    EXPECT_EQ(bed.text(time), "01:00:00");
}

// A rob battle's scene goes over the hub; the piece it won arrives in the record push while the
// battle plays, and shows bright when the hub's scene comes back.
TEST_F(LootTest, APieceWonInABattleShowsWhenTheSceneComesBack) {
    ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(1001)[0], 1}}));
    ASSERT_TRUE(isGrey(2));
    engine::director().pushScene(std::make_shared<engine::Scene>());
    bed.advance(0.5);
    asynInfo won;
    ItemMsg& stack = *won.mutable_treasurefragmentinfo()->add_items();
    stack.set_id(300);
    stack.set_type(fragmentsOf(1001)[1]);
    stack.set_count(1);
    push(won);
    engine::director().popScene();
    bed.advance(0.5);
    EXPECT_FALSE(isGrey(2));
    EXPECT_TRUE(isGrey(3));
}

TEST_F(LootTest, TheReportButtonOpensTheRobbingReportsWithTheirDot) {
    ASSERT_NO_FATAL_FAILURE(startWith({{fragmentsOf(1001)[0], 1}}));
    const std::string reports = std::string(kArea) + "btn_qiangduojilu";
    tap(reports);
    EXPECT_THAT(tipIds(), ElementsAre(400013));
    EXPECT_EQ(bed.childWithTag(reports, kRemindImgTag), nullptr);

    pushPlayer([](PlayerInfoMsg& info) {
        BattleReportMsg& report = *info.mutable_robbattlerecord()->add_items();
        report.set_date(static_cast<std::int64_t>(kCalendarStart) - 60);
        report.set_targetid(10001);
        report.set_seed(7);
    });
    EXPECT_NE(bed.childWithTag(reports, kRemindImgTag), nullptr) << "an unseen report";
    tap(reports);
    auto* popup = dynamic_cast<clsPvpReportPage*>(GetPageManager().getPage(kTagPvpReportPage));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->kind(), ReportKind::Rob);
}

TEST_F(LootTest, TheRobbingPage) {
    std::vector<std::pair<int, int>> chips;
    for (const int fragment : {fragmentsOf(1003)[0], fragmentsOf(1003)[2], fragmentsOf(1003)[3]}) {
        chips.emplace_back(fragment, 2);
    }
    chips.emplace_back(fragmentsOf(1001)[0], 1);
    chips.emplace_back(fragmentsOf(1005)[0], 1);
    ASSERT_NO_FATAL_FAILURE(startWith(chips, {{VAR_AVOIDROB_ITEMTYPE, 3}}));
    tap(std::string(kPage) + "img_bg/btn_jiantouyou");
    bed.advance(2);
    if (clsMainScene* main = GetMainScene()) {
        if (engine::Node* line = main->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
    test::expectScreenLikeReference(bed, "loot_page.png", "loot-");
}

// Before any fragment push the list is absent: the strip is empty, nothing is selected and the
// compound button sends nothing.
class LootWithoutFragments : public test::UserTest {};

TEST_F(LootWithoutFragments, TheStripStaysEmptyAndCompoundsNothing) {
    ASSERT_FALSE(g_User.treasuredChipsReceived);
    GetPageManager().showFunctionPage(FunctionPage::Loot);
    bed.advance(1.5);
    auto* hub = clsRodeoActionPage::running();
    ASSERT_NE(hub, nullptr);
    auto* page = hub->tabPageAs<clsLootActivityPage>(kActivityLoot);
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(page->treasureArray(), IsEmpty());
    EXPECT_EQ(page->currentItemType(), 0);
    bed.clearTips();
    ASSERT_TRUE(bed.tap(std::string(kArea) + "btn_hecheng"));
    bed.advance(0.3);
    EXPECT_THAT(bed.tips(), IsEmpty()) << "nothing was sent, so no network tip";
    hub->destroy();
}

} // namespace
