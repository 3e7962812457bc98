/*
 * Drives the rebirth tab with taps, its confirm dialog and a loopback server, then checks the
 * request sent, the reward pop-ups and the state the tab is left in. A test calls start() first,
 * since that creates the server and the screen, then rebirthTab(), and only then taps. After a
 * confirmation, deliver() runs the exchange until rebirthHeroResponse is no longer pending, which
 * holds for a refusal as well as a success.
 */
#include "RefineFixture.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/base/Rebirth.h"
#include "common/logic/config/GameData.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>

#include <heroinfo.pb.h>

namespace {

using test::RefinePagesTest;
using ::testing::ElementsAreArray;

// Builds a line in the format of popups(), so both sides compare as plain strings. The name is
// taken as it stands when isNoUTF8 is set and goes through toUTF8() otherwise.
std::string popupLine(Enum_LootType type, int id, int count) {
    const AwardName shown = awardName(type, id);
    return (shown.isNoUTF8 ? shown.name : toUTF8(shown.name)) + " @" + std::to_string(count);
}

// A first form refunds only pills; a third form the materials of both lower forms, merged by
// item, then the pills. The pills counted are those the rebirth gave, even when the player used
// some between opening the tab and confirming.
TEST_F(RefinePagesTest, RebirthPopsUpTheMergedMaterialsThenThePillsItGave) {
    const struct {
        const char* name;
        int type;
    } cases[] = {{"first form", heroOfQuality(2)}, {"third form", thirdForm()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start({{21, c.type, 0, 12}}, 500, 4);
        clsRebirthPage& tab = rebirthTab(&g_User.heros.at(21));
        // Two pills used since the tab was built.
        pushPlayer([](PlayerInfoMsg&) {});
        // The push sets the stack that start() filled with 4 pills to 2, behind the back of a tab
        // already built.
        asynInfo used;
        test::addStack(*used.mutable_iteminfo(), 1, clsRebirthPage::kBigExpDan, 2);
        push(used);

        tapRebirth("btn_kaishichongsheng");
        ASSERT_FALSE(bed.tips().empty());
        EXPECT_EQ(bed.tips().back().id, clsRebirthPage::kTipConfirm);
        ASSERT_EQ(bed.tips().back().args.size(), 1U);
        confirmTip();
        EXPECT_FALSE(tab.isTouchRebirth());
        const auto sent = server->expect("rebirthHero");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->body<rebirthHero>()->heroid(), 21);
        deliver([] { return !g_eventResponse.isPending("rebirthHeroResponse"); });

        std::vector<std::string> expected;
        const LootList materials = getHeroRebirthItem(c.type).value_or(LootList{});
        for (const LootTriple& material : materials) {
            expected.push_back(popupLine(material.type, material.id, material.count));
        }
        // The baseline is the 2 pills left at confirmation, not the 4 present when the tab was
        // built. With 10 pills at the end the line must say 8; counting from 4 would say 6.
        const int pills = g_User.getItemCount(clsRebirthPage::kBigExpDan);
        ASSERT_GT(pills, 2) << "the rebirth gave no pills";
        expected.push_back(popupLine(Enum_LootType::Item, clsRebirthPage::kBigExpDan, pills - 2));
        EXPECT_THAT(popups(), ElementsAreArray(expected));
        // An id divisible by 100 is a first form, which must have no materials; the third form
        // must have some.
        EXPECT_EQ(materials.empty(), c.type % 100 == 0);

        EXPECT_TRUE(tab.isTouchRebirth());
        EXPECT_EQ(tab.heroInfo(), nullptr);
        EXPECT_EQ(tab.heroType(), 0);
        EXPECT_EQ(tab.bigExpDanCount(), pills);
        EXPECT_FALSE(bed.isShown(
            "kTagHeroActionPage/pnl_root/pnl_xinxi/kTagRebirthPage/pnl_root/pnl_caozuoqu/img_huoban"));
        // A second rebirth needs a new pick.
        bed.clearTips();
        tapRebirth("btn_kaishichongsheng");
        EXPECT_TRUE(bed.tips().empty());
        // popups() reads the scene's children, so windows left by this case would be counted in
        // the next one. The fixture is then torn down and set up by hand, because gtest does so
        // only once per test.
        bed.scene()->removeAllChildren();
        TearDown();
        SetUp();
    }
}

// With 50 gems the confirmed request is refused. The tab must accept input again with the same
// partner, and the player's record must be unchanged.
TEST_F(RefinePagesTest, ARefusedRebirthShowsItsTipAndKeepsThePartner) {
    start({{21, heroOfQuality(2), 0, 12}}, 50);
    clsRebirthPage& tab = rebirthTab(&g_User.heros.at(21));
    tapRebirth("btn_kaishichongsheng");
    confirmTip();
    deliver([] { return !g_eventResponse.isPending("rebirthHeroResponse"); });
    EXPECT_EQ(bed.tips().back().id, clsRebirthPage::kTipNoGems);
    EXPECT_TRUE(tab.isTouchRebirth());
    ASSERT_NE(tab.heroInfo(), nullptr);
    EXPECT_EQ(tab.heroInfo()->id, 21);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(g_User.heros.at(21).level, 12);
}

// A pick on the rebirth tab shows the partner and becomes the screen's shared partner.
TEST_F(RefinePagesTest, ARebirthPickIsShownAndShared) {
    start({{21, heroOfQuality(2), 0, 12}, {22, heroOfQuality(2), 0, 8}});
    // The tab opens with no partner, so the 22 seen below can only have come from the picker.
    clsRebirthPage& tab = rebirthTab(nullptr);
    tapRebirth("img_huobanBG");
    tapPickerRow(22, "btn_genghuan");
    ASSERT_NE(tab.heroInfo(), nullptr);
    EXPECT_EQ(tab.heroInfo()->id, 22);
    ASSERT_NE(screen_->getData(), nullptr);
    EXPECT_EQ(screen_->getData()->id, 22);
    EXPECT_TRUE(bed.isShown(
        "kTagHeroActionPage/pnl_root/pnl_xinxi/kTagRebirthPage/pnl_root/pnl_caozuoqu/img_huoban"));
}

} // namespace
