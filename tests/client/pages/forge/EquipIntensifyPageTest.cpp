// The forge's equipment tab against the loopback server: what it shows of a piece, once and
// automatic strengthening as request, push, answer, effect and redraw, a refusal, choosing
// through the picker with the browse order, browsing a list that pushes change, one request
// at a time, and the tutorial's path to the tab whichever tab was made first.

#include "client/pages/forge/EquipIntensifyPage.h"

#include "CH/ch_price/StrengthenPrice.h"
#include "ForgeFixture.h"
#include "client/object/effect/Effect.h"
#include "client/pages/forge/StrengthenEffect.h"
#include "client/pages/forge/TreasureIntensifyPage.h"
#include "client/utils/guide/GuideTarget.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/TextEncoding.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include <playerinfo.pb.h>

namespace {

using test::ForgeTest;

// Weapons of quality 5 and 9, a helmet of quality 5, armour of quality 11.
constexpr int kWeapon5 = 1001, kWeapon9 = 1005, kHelmet5 = 2001, kArmour11 = 3007;
constexpr InstanceId kSword = 31, kHelmet = 32, kArmour = 33, kSpare = 34, kLoose = 35;

class EquipIntensifyPageTest : public ForgeTest {
protected:
    // kA wears the sword and the helmet; the bench partner the armour; two pieces are unworn.
    static Setup gear(int swordLev = 10, std::int64_t gold = 1000000) {
        return {.pieces = {{kSword, kWeapon5, swordLev, kA},
                           {kHelmet, kHelmet5, 3, kA},
                           {kArmour, kArmour11, 7, kBench},
                           {kSpare, kWeapon9, 1},
                           {kLoose, kHelmet5, 2}},
                .gold = gold};
    }

    std::string label(const std::string& path) const { return bed.text(kEquip + path).value_or("(none)"); }

    std::vector<InstanceId> browseOrder() const {
        std::vector<InstanceId> ids;
        for (const OwnedEquipment* piece : g_User.equipmentsArray) {
            ids.push_back(piece->id);
        }
        return ids;
    }

    int effectsOnCard() const {
        engine::Node* card = bed.find(kEquip + "img_kapai");
        return card == nullptr
                   ? 0
                   : static_cast<int>(std::ranges::count_if(card->children(), [](const auto& child) {
                         return dynamic_cast<const clsEffect*>(child.get()) != nullptr;
                     }));
    }

    bool soundPlayed() const {
        return std::ranges::any_of(bed.audioCalls(), [](const std::string& call) {
            return call.find(kStrengthenSound) != std::string::npos;
        });
    }
};

TEST_F(EquipIntensifyPageTest, ThePieceShowsItsLevelsCapPriceWearerAndRows) {
    start(gear(), kEquipActionIntensify, kSword);
    // 10 ^ (2.11 + 10 / 750) * 1.2, rounded down.
    EXPECT_EQ(label("img_ditu/lba_xiahohaoyinliang"), "159");
    EXPECT_EQ(label("img_shuxing/lab_lev_max"), "40");
    EXPECT_EQ(label("img_shuxing/lba_before_lev"), "10");
    EXPECT_EQ(label("img_shuxing/lba_after_lev"), "11");
    EXPECT_TRUE(bed.isShown(kEquip + "img_ditu/pnl_zhuangbei"));
    EXPECT_EQ(label("img_ditu/pnl_zhuangbei/lbt_name"),
              host::iconv(g_heroConfig.find(g_User.heros.at(kA).type)->name, "GBK", "UTF-8"));
    EXPECT_EQ(label("img_kapai/lba_pinzhi"), "5");
    EXPECT_EQ(bed.texture(kEquip + "img_kapai/img_pinzhi"), "res/UI/equipment/img_lv.png");
    EXPECT_TRUE(bed.isShown(kEquip + "img_kapai/img_star3"));
    EXPECT_FALSE(bed.isShown(kEquip + "img_kapai/img_star4"));
    // The rows hold the non-zero attributes now and one level on; the first grows.
    const FightingValue& now = equip().currentState();
    EXPECT_FALSE(now.empty());
    EXPECT_TRUE(bed.isShown(kEquip + "img_shuxing/lba_before_shuxing1"));
    EXPECT_NE(label("img_shuxing/lba_before_shuxing1"), label("img_shuxing/lba_after_shuxing1"));

    // An unworn piece has no wearer.
    start(gear(), kEquipActionIntensify, kSpare);
    EXPECT_FALSE(bed.isShown(kEquip + "img_ditu/pnl_zhuangbei"));
}

struct Strengthening {
    const char* what;
    std::string button;
    int swordLev;
    std::int64_t gold;
    std::string sent;
    int levAfter; // -1: up to the cap or the gold
    std::vector<TipId> tips;
};

TEST_F(EquipIntensifyPageTest, StrengtheningIsRequestPushAnswerEffectAndRedraw) {
    const Strengthening cases[] = {
        {"once", "btn_qianghua", 10, 1000000, "strengthenEquipmentRequest once 31", 11, {}},
        {"automatic, as far as the cap",
         "btn_ziedong",
         10,
         100000000,
         "strengthenEquipmentRequest auto 31",
         40,
         {}},
        {"automatic, as far as the gold",
         "btn_ziedong",
         10,
         400,
         "strengthenEquipmentRequest auto 31",
         -1,
         {}},
        {"at the cap: still sent, the server refuses",
         "btn_qianghua",
         40,
         1000000,
         "strengthenEquipmentRequest once 31",
         40,
         {20507}},
        {"gold short: still sent, the server refuses",
         "btn_qianghua",
         10,
         100,
         "strengthenEquipmentRequest once 31",
         10,
         {20401}},
    };
    const EquipmentRow& row = *g_equipDataConfig.find(kWeapon5);
    for (const Strengthening& c : cases) {
        SCOPED_TRACE(c.what);
        start(gear(c.swordLev, c.gold), kEquipActionIntensify, kSword);
        tap(kEquip + c.button);
        EXPECT_EQ(sent(), std::vector<std::string>{c.sent});
        deliverAnswer(clsEquipIntensifyPage::kAnswer);
        bed.advance(0.1);
        EXPECT_EQ(tipIds(), c.tips);
        // What the gold paid for, level by level at the prices the page shows.
        int lev = c.swordLev;
        std::int64_t gold = c.gold;
        const int expected = c.levAfter >= 0 ? c.levAfter : [&] {
            int l = lev;
            std::int64_t g = gold;
            while (l < 40 && static_cast<double>(g) >= ch_strengthenEquipPrice(row, l)) {
                g -= static_cast<std::int64_t>(std::floor(ch_strengthenEquipPrice(row, l)));
                ++l;
            }
            return l;
        }();
        for (; lev < expected; ++lev) {
            gold -= static_cast<std::int64_t>(std::floor(ch_strengthenEquipPrice(row, lev)));
        }
        EXPECT_EQ(g_User.equipments.at(kSword).lev, expected);
        EXPECT_EQ(g_User.gold, gold);
        EXPECT_EQ(label("img_shuxing/lba_before_lev"), std::to_string(expected));
        const bool succeeded = c.tips.empty();
        EXPECT_EQ(effectsOnCard(), succeeded ? 1 : 0);
        EXPECT_EQ(soundPlayed(), succeeded);
        if (succeeded) {
            EXPECT_GT(expected, c.swordLev);
            EXPECT_EQ(
                label("img_ditu/lba_xiahohaoyinliang"),
                std::to_string(static_cast<long long>(std::floor(ch_strengthenEquipPrice(row, expected)))));
        }
    }
}

TEST_F(EquipIntensifyPageTest, OpenedEmptyAPickFillsItAndOrdersTheListAroundIt) {
    start(gear());
    EXPECT_FALSE(bed.isShown(kEquip + "img_shuxing/lba_before_lev"));
    EXPECT_FALSE(bed.isShown(kEquip + "img_ditu/lba_xiahohaoyinliang"));
    for (const char* button : {"btn_qianghua", "btn_ziedong", "btn_left", "btn_right"}) {
        tap(kEquip + button);
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(equip().equipInfo(), nullptr);

    tap(kEquip + "img_kapai");
    ASSERT_NO_FATAL_FAILURE(tapPickerRow(kHelmet, "btn_qianghua"));
    ASSERT_NE(equip().equipInfo(), nullptr);
    EXPECT_EQ(equip().equipInfo()->id, kHelmet);
    EXPECT_EQ(label("img_shuxing/lba_before_lev"), "3");
    // The chosen first, its wearer's other piece, the other wearer's, then the unworn by
    // quality and level.
    EXPECT_EQ(browseOrder(), (std::vector<InstanceId>{kHelmet, kSword, kArmour, kSpare, kLoose}));

    // A later pick draws the piece and keeps the order.
    tap(kEquip + "img_kapai");
    ASSERT_NO_FATAL_FAILURE(tapPickerRow(kSpare, "btn_qianghua"));
    EXPECT_EQ(equip().equipInfo()->id, kSpare);
    EXPECT_EQ(browseOrder(), (std::vector<InstanceId>{kHelmet, kSword, kArmour, kSpare, kLoose}));
}

TEST_F(EquipIntensifyPageTest, TheArrowsStepThroughTheListAndStopAtItsEnds) {
    start(gear(), kEquipActionIntensify, kSword);
    EXPECT_EQ(browseOrder(), (std::vector<InstanceId>{kSword, kHelmet, kArmour, kSpare, kLoose}));
    tap(kEquip + "btn_left");
    EXPECT_EQ(equip().equipInfo()->id, kSword) << "the left arrow on the first piece draws it again";
    std::vector<InstanceId> visited;
    for (int i = 0; i < 5; ++i) {
        tap(kEquip + "btn_right");
        visited.push_back(equip().equipInfo()->id);
    }
    EXPECT_EQ(visited, (std::vector<InstanceId>{kHelmet, kArmour, kSpare, kLoose, kLoose}));
    tap(kEquip + "btn_left");
    EXPECT_EQ(equip().equipInfo()->id, kSpare);
    EXPECT_EQ(label("img_shuxing/lba_before_lev"), "1");
}

// The list is the record's: a piece a push took away is never drawn, a piece it brought is
// reached, and a strengthening orders the list around the piece again.
TEST_F(EquipIntensifyPageTest, BrowsingFollowsTheRecordAfterPushes) {
    start(gear(), kEquipActionIntensify, kSword);
    constexpr InstanceId kNew = 36;
    asynInfo change;
    change.mutable_equipinfo()->add_delete_(kHelmet);
    EquipMsg& added = *change.mutable_equipinfo()->add_items();
    added.set_id(kNew);
    added.set_type(kWeapon9);
    added.set_lev(4);
    added.set_heroid(kA);
    push(change);
    // To the first piece of the list, then through it to its last.
    std::vector<InstanceId> visited;
    for (const char* arrow : {"btn_left", "btn_right"}) {
        for (int i = 0; i < 6; ++i) {
            tap(kEquip + arrow);
            visited.push_back(equip().equipInfo()->id);
        }
    }
    EXPECT_EQ(std::ranges::count(visited, kHelmet), 0) << "a piece gone from the record was drawn";
    EXPECT_GE(std::ranges::count(visited, kNew), 1) << "the new piece was never reached";

    tap(kEquip + "btn_qianghua");
    deliverAnswer(clsEquipIntensifyPage::kAnswer);
    ASSERT_FALSE(g_User.equipmentsArray.empty());
    EXPECT_EQ(g_User.equipmentsArray.front()->id, equip().equipInfo()->id)
        << "the push's rebuilt list was left unordered";
}

// The request is awaited, so the busy indicator holds the taps until its answer.
TEST_F(EquipIntensifyPageTest, ASecondTapWhileTheAnswerIsAwaitedSendsNothing) {
    start(gear(), kEquipActionIntensify, kSword);
    server->silent(true);
    tap(kEquip + "btn_qianghua");
    for (const char* button : {"btn_ziedong", "btn_qianghua"}) {
        static_cast<void>(bed.tap(kEquip + button));
        bed.advance(0.5);
    }
    EXPECT_EQ(sent(), std::vector<std::string>{"strengthenEquipmentRequest once 31"});
}

// The tutorial reaches the equipment tab's automatic button as the forge, its content panel,
// the equipment tab's tag: the treasure tab made first must not stand in its place.
TEST_F(EquipIntensifyPageTest, TheTutorialPathReachesTheEquipmentTabWhicheverTabWasMadeFirst) {
    const GuideTargetPath path{kTagMainScene,
                               {kTagEquipActionPage, std::string("pnl_xinxi"), kTagEquipIntensifyPage,
                                std::vector<std::string>{"pnl_caozuoqu", "btn_ziedong"}}};
    for (const EquipActionType first : {kEquipActionIntensify, kTreasureActionIntensify}) {
        SCOPED_TRACE(first == kEquipActionIntensify ? "equipment first" : "treasure first");
        start(gear(), first);
        // By the tab bar's buttons, as a player switches.
        for (const char* button : {"btn_zhuangbeiqianghua", "btn_baowuqianghua", "btn_zhuangbeiqianghua"}) {
            tap(kScreen + "pnl_biaoqian/" + button);
        }
        engine::Node* target = resolveGuideTarget(path);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target, bed.find(kEquip + "btn_ziedong"));
        EXPECT_NE(bed.find(kTreasure + "btn_zidong"), nullptr);
        EXPECT_EQ(screen().kCurrentActionType(), kEquipActionIntensify);
        EXPECT_EQ(screen().kLastActionType(), kTreasureActionIntensify);
    }
}

} // namespace
