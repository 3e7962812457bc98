/*
 * Checks how the refining tab sends a selection for decomposition and what it does with the
 * answer, a refusal, silence or its own closing. A test fills the slots with a fill button, the
 * picker or direct slot updates, taps btn_kaishilianhua, answers a dialog if one is asked, and
 * then looks at the server's frames, the pop-ups and the tab. Input is closed from that tap until
 * a cancel, the end of the slots' flight, a refusal or a timeout, and isTouchRefine() tells which
 * side of this the tab is on. Where a test must control the answer, it silences the server first.
 */
#include "RefineFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/units/herobag/HeroLocks.h"
#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <functional>
#include <gmock/gmock.h>

#include <item.pb.h>
#include <playerinfo.pb.h>

namespace {

using test::RefinePagesTest;
using ::testing::ElementsAre;

// Returns the first row in table order. Without a match it records a failure that does not stop
// the test and returns 0, so the caller carries on with type 0.
int equipOfQuality(int quality) {
    for (const EquipmentRow& row : g_equipDataConfig) {
        if (row.quality == quality) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no equipment of quality " << quality;
    return 0;
}

// The ids of the "msgdecompose" requests the server has received since `from`.
std::vector<std::string> decomposeRequests(const loopback::GameServer& server) {
    std::vector<std::string> lines;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == "msgdecompose") {
            const auto body = loopback::Received{frame}.body<msgdecompose>();
            // A request is labelled by its partners when it has some; the pieces are read only
            // when the partner list is empty. Partners 21 and 22 give "heros 21 22".
            std::string line = body->heros_size() > 0 ? "heros" : "equips";
            for (const std::int64_t id : body->heros_size() > 0 ? body->heros() : body->equips()) {
                line += " " + std::to_string(id);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// A missing label gives "?", so the comparison fails with a readable text where a null pointer
// would crash.
std::string labelText(const clsBasePage& page, const std::string& path) {
    const auto* label = ui::findAs<ui::AtlasLabel>(&page.uiRoot(), path);
    return label != nullptr ? label->string() : "?";
}

// One purple partner asks first (and its cancel keeps everything); green and blue go at
// once; so does a piece of quality 15, while one of 17 asks.
TEST_F(RefinePagesTest, PreciousSelectionsAskBeforeSendingAndCancelKeepsTheSelection) {
    const int green = heroOfQuality(1), blue = heroOfQuality(2), purple = heroOfQuality(3);
    start({{21, green, 0, 1}, {22, blue, 0, 1}, {23, purple, 0, 1}});
    clsRefinePage& tab = refineTab();
    const struct {
        const char* name;
        std::vector<InstanceId> heros;
        std::vector<OwnedEquipment> pieces;
        std::optional<TipId> asks;
        std::string sent;
    } cases[] = {
        {"green and blue", {21, 22}, {}, std::nullopt, "heros 21 22"},
        {"a purple one", {21, 23}, {}, clsRefinePage::kTipPreciousHeros, "heros 21 23"},
        {"quality 15", {}, {{31, equipOfQuality(15), 1, 0}}, std::nullopt, "equips 31"},
        {"quality 17", {}, {{32, equipOfQuality(17), 1, 0}}, clsRefinePage::kTipPreciousEquips, "equips 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an answer no partner leaves the player's record, so later cases can still look
        // up 21, which two cases share.
        server->silent(true);
        // The button switches the tab to partners or pieces, but also fills the slots or shows a
        // tip when nothing is found. The loop below therefore empties the slots, and the tips are
        // cleared before the tap under test.
        tapRefine(c.heros.empty() ? "btn_suipian" : "btn_huoban");
        for (int slot = 1; slot <= clsRefinePage::kSlots; ++slot) {
            tab.updateHeroItem(slot, nullptr);
        }
        for (std::size_t i = 0; i < c.heros.size(); ++i) {
            tab.updateHeroItem(static_cast<int>(i) + 1, &g_User.heros.at(c.heros[i]));
        }
        // The pieces come from the case itself; the player's record holds none of them.
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            tab.updateEquipItem(static_cast<int>(i) + 1, &c.pieces[i]);
        }
        bed.clearTips();
        // The server's frames pile up over the cases, so a cancel is judged by the count not
        // growing, and a request by the last line.
        const std::size_t before = decomposeRequests(*server).size();
        tapRefine("btn_kaishilianhua");
        EXPECT_FALSE(tab.isTouchRefine());
        if (c.asks) {
            EXPECT_THAT(tipIds(), ElementsAre(*c.asks));
            cancelTip();
            EXPECT_TRUE(tab.isTouchRefine());
            // The server has to read what the client sent before an unchanged count proves
            // anything.
            server->pump();
            EXPECT_EQ(decomposeRequests(*server).size(), before) << "a cancel sent";
            // The slots are not filled again after the cancel, so the ids checked below also prove
            // that the cancel kept the selection.
            tapRefine("btn_kaishilianhua");
            confirmTip();
        } else {
            EXPECT_TRUE(tipIds().empty());
        }
        ASSERT_TRUE(server->expect("msgdecompose"));
        EXPECT_EQ(decomposeRequests(*server).back(), c.sent);
        // The silent server will never release the tab, so input is reopened by hand for the next
        // case.
        tab.setTouchRefine(true);
    }
}

// Three partners: the record push comes first (the numbers show the new soul), the three
// slots flash and fly home, the first arrival empties the selection and returns input, and
// the pop-ups show soul, then rock 0.7 s later.
TEST_F(RefinePagesTest, RefiningFlashesTheSlotsThenPopsUpWhatTheServerGave) {
    const int type = heroOfQuality(2);
    const HeroRow& row = *g_heroConfig.find(type);
    start({{21, type, 0, 1}, {22, type, 0, 2}, {23, type, 0, 3}});
    clsRefinePage& tab = refineTab();
    tapRefine("btn_huoban");
    // The fraction is dropped per partner, before the multiplication: a cost of 10.5 would make 30
    // for three partners, not 31.
    const std::string soul = std::to_string(static_cast<int>(row.costSoul) * 3);
    const std::string rock = std::to_string(static_cast<int>(row.costRock) * 3);
    tapRefine("btn_kaishilianhua");
    // Three partners and the lead make four; one left means that the decomposed partners are gone
    // from the record.
    deliver([] { return g_User.heros.size() == 1; });
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return !popups().empty(); }));
    EXPECT_EQ(labelText(tab, "pnl_caozuoqu/img_dikuang/lba_hunyu"), soul);
    EXPECT_EQ(labelText(tab, "pnl_caozuoqu/img_dikuang1/lba_lingyu"), rock);
    for (int slot = 1; slot <= 3; ++slot) {
        // The icon is gone, so the single child left in the slot is the flash.
        EXPECT_EQ(tab.slotWidget(slot)->childByTag(clsRefinePage::kIconTag), nullptr);
        EXPECT_EQ(tab.slotWidget(slot)->children().size(), 1U) << "slot " << slot << " has no flash";
    }
    EXPECT_FALSE(tab.isTouchRefine());
    EXPECT_THAT(popups(), ElementsAre("魂玉 @" + soul, "灵玉 @" + rock));

    // Noted before the slots fly, to check afterwards that the widget is back in its place and not
    // left at the target.
    const engine::Vec2 home = tab.slotWidget(1)->position();
    // The extra 0.05 s carries the clock just past the first arrival, which is what reopens input
    // and empties the slots.
    bed.advance(clsRefinePage::kFlashSeconds + clsRefinePage::kFlySeconds + 0.05);
    EXPECT_TRUE(tab.isTouchRefine());
    for (const clsRefinePage::SlotRecord& record : tab.itemsArray()) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(record));
    }
    EXPECT_EQ(tab.slotWidget(1)->position(), home);
    EXPECT_EQ(tab.totals(), RefineYield{});
}

// The pop-ups come from the push, whatever the slots had promised.
TEST_F(RefinePagesTest, ThePopUpsShowThePushNotTheSlotsEstimate) {
    start({{21, heroOfQuality(1), 0, 1}});
    clsRefinePage& tab = refineTab();
    tapRefine("btn_huoban");
    // The real server would answer with its own amounts; silenced, it leaves the push built below
    // as the only answer.
    server->silent(true);
    tapRefine("btn_kaishilianhua");
    decomposeResult given;
    given.add_soul(7);
    // The two gold entries must be added into one line, 500 + 20 = 520, and the absent rock must
    // give no line.
    given.add_gold(500);
    given.add_gold(20);
    ASSERT_EQ(spt_OnPacketHandler("decomposeResult", given.SerializeAsString()), 0);
    EXPECT_THAT(popups(), ElementsAre("魂玉 @7", "银两 @520"));
    // No time has passed since the push, so the slots' animation is still running and input stays
    // closed.
    EXPECT_FALSE(tab.isTouchRefine());
}

// A refusal (the push gives nothing) or no push at all: the tab takes input again and keeps
// its selection.
TEST_F(RefinePagesTest, ARefusedOrUnansweredDecompositionReleasesTheTab) {
    // The save holds the lead alone; partner 21 is then pushed to the client only, so the tab can
    // select a partner that the server cannot find.
    start({});
    // A partner the server does not hold: it refuses.
    pushHeroes([](HeroBagMsg& bag) { test::addHero(bag, 21, heroOfQuality(1), 0); });
    clsRefinePage& tab = refineTab();
    tapRefine("btn_huoban");
    tapRefine("btn_kaishilianhua");
    EXPECT_FALSE(tab.isTouchRefine());
    ASSERT_TRUE(test::deliverUntil(*server, [&tab] { return tab.isTouchRefine(); }));
    EXPECT_THAT(tipIds(), ::testing::Contains(100007));
    // The array counts from 0 while slots count from 1, so this is the first slot, still holding a
    // partner and not the empty state.
    EXPECT_THAT(tab.itemsArray()[0], ::testing::VariantWith<OwnedHero>(::testing::Field(&OwnedHero::id, 21)));
    EXPECT_TRUE(popups().empty());

    // No answer at all.
    server->silent(true);
    tapRefine("btn_kaishilianhua");
    // tapRefine() has already let 0.5 s pass, so this stops half a second short of the timeout.
    // The next 1.1 s end 0.6 s beyond it.
    bed.advance(clsRefinePage::kDecomposeWaitSeconds - 1);
    EXPECT_FALSE(tab.isTouchRefine());
    bed.advance(1.1);
    EXPECT_TRUE(tab.isTouchRefine());
    EXPECT_THAT(tab.itemsArray()[0], ::testing::VariantWith<OwnedHero>(::testing::Field(&OwnedHero::id, 21)));
}

// The picker leaves out the partners locked when it opens, not those locked when the tab was
// built, and its confirmation fills the slots in order.
TEST_F(RefinePagesTest, ThePickerIgnoresThePartnersLockedWhenItOpens) {
    const int type = heroOfQuality(1);
    start({{21, type, 0, 1}, {22, type, 0, 1}, {23, type, 0, 1}});
    lock(21);
    clsRefinePage& tab = refineTab();
    // The locks are swapped after the tab is built: 21 becomes free and 22 locked. A list kept
    // from the building would show 22 and 23, while a fresh one shows 21 and 23.
    ASSERT_TRUE(setHeroLocked(21, false));
    lock(22);
    tapRefine("pnl_wupin1");
    auto* picker = dynamic_cast<clsBagOperationPage*>(bed.find("kTagBagOperationPage"));
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->heroBag(), nullptr);
    std::vector<InstanceId> listed;
    for (const OwnedHero& hero : picker->heroBag()->getPageContent()) {
        listed.push_back(hero.id);
    }
    EXPECT_THAT(listed, ::testing::UnorderedElementsAre(21, 23));
    EXPECT_TRUE(tab.isTouchRefine());
}

// The picker's confirmation replaces the selection, filling the slots in the order of picking.
TEST_F(RefinePagesTest, APickerConfirmationFillsTheSlotsInOrder) {
    const int type = heroOfQuality(1);
    const HeroRow& row = *g_heroConfig.find(type);
    start({{21, type, 0, 1}, {22, type, 0, 1}, {23, type, 0, 1}});
    clsRefinePage& tab = refineTab();
    // Partner 22 is already selected, in a slot that is not the first, when the picker opens.
    tab.updateHeroItem(4, &g_User.heros.at(22));
    tapRefine("pnl_wupin1");
    // This tap takes 22 out of the selection, since it is already picked. The taps on 23 and 21
    // then add them, so the slots become 23, 21 and four empty ones, with no gap kept for slot 4.
    tapPickerRow(22, "chb_xuanze");
    tapPickerRow(23, "chb_xuanze");
    tapPickerRow(21, "chb_xuanze");
    tapPicker("btn_sure");
    EXPECT_EQ(bed.find("kTagBagOperationPage"), nullptr);
    std::vector<InstanceId> ids;
    for (const clsRefinePage::SlotRecord& record : tab.itemsArray()) {
        ids.push_back(std::holds_alternative<OwnedHero>(record) ? std::get<OwnedHero>(record).id : 0);
    }
    EXPECT_THAT(ids, ElementsAre(23, 21, 0, 0, 0, 0));
    EXPECT_EQ(tab.totals().soul, 2 * static_cast<std::int64_t>(row.costSoul));
}

// The screen closes under the picker or the dialog a tab opened: their answers reach no tab.
TEST_F(RefinePagesTest, AClosedTabIgnoresItsPickerAndItsDialog) {
    // Quality 3 is needed for the refining dialog, because lower partners are sent without asking.
    const int purple = heroOfQuality(3);
    struct Case {
        const char* name;
        // The steps are stored as functions because the tab and the partners they use exist only
        // after the start() of their own round.
        std::function<clsBasePage&()> open;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"refine picker",
         [&]() -> clsBasePage& {
             clsRefinePage& tab = refineTab();
             tapRefine("pnl_wupin1");
             return tab;
         },
         [&] {
             tapPickerRow(22, "chb_xuanze");
             tapPicker("btn_sure");
         }},
        {"refine dialog",
         [&]() -> clsBasePage& {
             clsRefinePage& tab = refineTab();
             tab.updateHeroItem(1, &g_User.heros.at(23));
             tapRefine("btn_kaishilianhua");
             return tab;
         },
         [&] {
             confirmTip();
         }},
        {"rebirth picker",
         [&]() -> clsBasePage& {
             clsRebirthPage& tab = rebirthTab(nullptr);
             tapRebirth("img_huobanBG");
             return tab;
         },
         [&] {
             tapPickerRow(22, "btn_genghuan");
         }},
        {"rebirth dialog",
         [&]() -> clsBasePage& {
             clsRebirthPage& tab = rebirthTab(&g_User.heros.at(22));
             tapRebirth("btn_kaishichongsheng");
             return tab;
         },
         [&] {
             confirmTip();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{21, purple, 0, 1}, {22, purple, 0, 12}, {23, purple, 0, 1}});
        bed.clearTips();
        // The handle does not keep the tab alive, so it can show that the tab is really gone
        // before the answer is given.
        const engine::NodeHandle tab = c.open().handle();
        screen_->destroy();
        screen_.reset();
        bed.advance(0.5);
        ASSERT_TRUE(tab.expired()) << "the tab outlived its screen";
        c.answer();
        bed.advance(0.5);
        // The server reads what has arrived, so a request sent by mistake would show among the
        // frames. Each round has a new server, so these frames belong to this case alone.
        server->pump();
        for (const host::Frame& frame : server->frames()) {
            EXPECT_NE(frame.name, "msgdecompose");
            EXPECT_NE(frame.name, "rebirthHero");
        }
    }
}

} // namespace
