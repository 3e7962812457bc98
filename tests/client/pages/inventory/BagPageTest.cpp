// The inventory against the loopback game server, opened from the hub's equipment button: its
// tabs and sub-tabs with their lists made once and kept, the reminders of fragments that can be
// combined and of items that can be used, combining through a row, the ways out, and the
// treasure-fragment push reaching the page.

#include "client/pages/inventory/BagPage.h"

#include "UserFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/forge/EquipActionPage.h"
#include "client/pages/forge/EquipIntensifyPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <item.pb.h>

namespace test {
namespace {

// Drives the inventory through real button taps and reads the result from the page, the widget
// tree and the player record. `start` builds the server's save, logs in and opens the page, so it
// comes first in every test, and what a test needs in the save has to go through its arguments.
// After that, tests tap widget paths built from the prefixes below, or push a record update, and
// let time run before checking. `page` is for checks where the inventory may be gone, `open` for
// those that need it there.
constexpr InstanceId kLead = 11, kPartner = 12, kFragments = 61;
const std::string kPage = "kTagBagPage/pnl_root/";
const std::string kTabs = kPage + "pnl_biaoqian/pnl_biaoqian_dong/";
const std::string kBars = kPage + "pnl_biaotou/";

// An item row of partner fragments whose partner takes a set of more than one.
const ItemRow& partnerFragmentRow() {
    // More than one fragment matters to the unfinished-set test: it starts with one less than the
    // full set, and if a set were a single fragment that would be zero, so `start` would add no
    // stack.
    return test::itemWhere([](const ItemRow& row) {
        if (static_cast<Enum_ItemCategory>(row.category) != Enum_ItemCategory::Hero_Fragment) {
            return false;
        }
        // A fragment row's `value` is the key of the partner it makes; a row whose partner is not
        // in the table is passed over.
        const HeroRow* hero = g_heroConfig.find(static_cast<int>(row.value));
        return hero != nullptr && hero->fragmentCount > 1;
    });
}

int fragmentsNeeded(const ItemRow& row) {
    const HeroRow* hero = g_heroConfig.find(static_cast<int>(row.value));
    return hero != nullptr ? hero->fragmentCount : 0;
}

class BagPageTest : public test::UserTest {
protected:
    // The order matters: `enterGame` was given the server by reference, so `net` is dropped first,
    // then the server, and only then does the base fixture clean up.
    void TearDown() override {
        net.reset();
        server.reset();
        UserTest::TearDown();
    }

    // Logs in with the lead at that level, a partner and `fragments` partner fragments of one
    // kind, then opens the inventory from the hub's menu.
    void start(int fragments, int leadLevel = 30,
               const std::function<void(loopback::PlayerSave&)>& more = {}) {
        loopback::ServerOptions options;
        PlayerInfoMsg& info = options.save.playerinfo.emplace();
        info.set_name("player");
        info.set_guiderecordflags(kTutorialFinished);
        const auto hero = [&](InstanceId id, int type, int position, int level) {
            HeroMsg& made = options.save.heroes.emplace_back();
            made.set_id(id);
            made.set_type(type);
            made.set_postion(position);
            made.set_level(level);
        };
        // These two take positions 1 and 2, and the login below waits for a team of exactly two. A
        // test that adds a team member through `more` would have to change that condition too.
        hero(kLead, VAR_LEAD_HERO[0], 1, leadLevel);
        hero(kPartner, test::partnerTypes()[0], 2, 5);
        // Zero means no stack at all, not a stack with a count of zero.
        if (fragments > 0) {
            ItemMsg& stack = options.save.heroChips.emplace_back();
            stack.set_id(kFragments);
            stack.set_type(partnerFragmentRow().id);
            stack.set_count(fragments);
        }
        // Runs after the defaults are filled in, so it can add to them or change them. The default
        // argument is an empty function, which tests false and is skipped.
        if (more) {
            more(options.save);
        }
        // The save moves into the server here; later changes to `options` would not reach it.
        server = std::make_unique<loopback::GameServer>(std::move(options));
        // A fatal assertion only returns from the function it stands in, so the wrapper is needed
        // to stop here when the login fails. The tests wrap `start` for the same reason.
        ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.team && g_User.team->size() == 2; }));
        tap("pnl_root/pnl_mainmenu/btn_menu");
        tap("pnl_root/pnl_mainmenu/btn_zhuangbei");
        bed.advance(1);
        ASSERT_NE(page(), nullptr) << "the hub's equipment button opens the inventory";
        // Tests that count tips rely on starting from none, whatever the login or the hub has
        // shown.
        bed.clearTips();
    }

    clsBagPage* page() const { return dynamic_cast<clsBagPage*>(GetPageManager().getPage(kTagBagPage)); }
    // Throws because gtest's fatal assertions work only in functions returning void. The exception
    // fails the running test instead of letting it use a null page.
    clsBagPage& open() const {
        clsBagPage* shown = page();
        if (shown == nullptr) {
            throw std::logic_error("the inventory is not open");
        }
        return *shown;
    }

    void tap(const std::string& path) {
        // A failed tap ends only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(bed.tap(path)) << bed.missing();
        bed.advance(0.5);
    }

    // The kind whose list shows; 0 for none or more than one.
    int shownList() const {
        int shown = 0;
        // Walks the kinds by number, so every list's kind has to lie between these two
        // enumerators.
        for (int kind = kBagTypeHero; kind <= kBagTypeTreasureChip; ++kind) {
            const clsBag* list = open().bag(static_cast<BagType>(kind));
            // A kind without a list counts as not shown.
            if (list != nullptr && list->isVisible()) {
                // The first visible list gives its kind; a second turns the result to -1 and
                // further ones keep it there, so an overlap is not mistaken for a single list.
                shown = shown == 0 ? kind : -1;
            }
        }
        return shown;
    }

    bool dotted(const std::string& button) const {
        // Looks for the dot on a main tab's button. The mark on a sub-tab bar has another tag,
        // `kNewMarkTag`, and is checked separately.
        return bed.childWithTag(kTabs + button, kRemindImgTag) != nullptr;
    }

    std::unique_ptr<loopback::GameServer> server;
};

TEST_F(BagPageTest, OpensOnThePartnersOverTheHiddenHubAndGoesHome) {
    ASSERT_NO_FATAL_FAILURE(start(0));
    EXPECT_EQ(open().currentShowBag(), kBagTypeHero);
    EXPECT_EQ(shownList(), kBagTypeHero);
    EXPECT_NE(bed.find("kTagBagPage/kTagHeroBag"), nullptr);
    EXPECT_TRUE(bed.isShown(kPage + "pnl_biaoti/img_biaoti/img_huoban"));
    EXPECT_TRUE(bed.isShown(kBars + "pnl_biaotou_huoban/img_huoban"));
    // The current sub-tab shows its image in place of its button, so the two are checked as a
    // pair.
    EXPECT_FALSE(bed.isShown(kBars + "pnl_biaotou_huoban/btn_huoban"));
    EXPECT_FALSE(bed.isShown("pnl_root/pnl_mainmenu")) << "the hub's widgets are hidden";

    tap(kTabs + "btn_zhuye");
    bed.advance(1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(bed.isShown("pnl_root/pnl_mainmenu"));
}

// Each step taps a button and names the list, main tab and sub-tab images that then show.
TEST_F(BagPageTest, TabsAndSubTabsSwitchAndKeepTheirLists) {
    ASSERT_NO_FATAL_FAILURE(start(0));
    struct Step {
        std::string button;
        BagType list;
        BagType mainTab;
        std::vector<std::string> shownImages;
    };
    // The steps form one walk, each starting where the last one ended, so their order is part of
    // the test. `list` and `mainTab` differ on fragment sub-tabs: after the first step the visible
    // list is `kBagTypeHeroChip`, while `currentShowBag` still gives `kBagTypeHero`.
    const std::vector<Step> steps = {
        {kBars + "pnl_biaotou_huoban/btn_huobansuipian",
         kBagTypeHeroChip,
         kBagTypeHero,
         {"pnl_biaotou_huoban/img_huobansuipian", "pnl_biaotou_huoban/btn_huoban"}},
        // The current main tab's button does nothing, also on its fragments.
        {kTabs + "btn_huobanbag", kBagTypeHeroChip, kBagTypeHero, {"pnl_biaotou_huoban/img_huobansuipian"}},
        {kBars + "pnl_biaotou_huoban/btn_huoban",
         kBagTypeHero,
         kBagTypeHero,
         {"pnl_biaotou_huoban/img_huoban"}},
        {kTabs + "btn_zhuangbeibag",
         kBagTypeEquipment,
         kBagTypeEquipment,
         {"pnl_biaotou_zhuangbei/img_zhuangbei"}},
        {kBars + "pnl_biaotou_zhuangbei/btn_zhuangbeisuipian",
         kBagTypeEquipmentChip,
         kBagTypeEquipment,
         {"pnl_biaotou_zhuangbei/img_zhuangbeisuipian"}},
        {kTabs + "btn_fabaobag", kBagTypeTreasure, kBagTypeTreasure, {"pnl_biaotou_baowu/img_fabao"}},
        {kBars + "pnl_biaotou_baowu/btn_zuoji",
         kBagTypeTreasureChip,
         kBagTypeTreasure,
         {"pnl_biaotou_baowu/img_zuoji", "pnl_biaotou_baowu/btn_fabao"}},
        {kTabs + "btn_daojubag", kBagTypeItem, kBagTypeItem, {"pnl_biaotou_daoju/img_daoju"}},
        {kTabs + "btn_huobanbag", kBagTypeHero, kBagTypeHero, {"pnl_biaotou_huoban/img_huoban"}},
    };
    // Taken before the first switch, so that the comparison after the loop shows it is the same
    // object and not a new list of the same kind.
    const clsBag* partners = open().bag(kBagTypeHero);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        tap(step.button);
        EXPECT_EQ(shownList(), step.list);
        EXPECT_EQ(open().currentShowBag(), step.mainTab);
        for (const std::string& image : step.shownImages) {
            EXPECT_TRUE(bed.isShown(kBars + image)) << image;
        }
        EXPECT_EQ(open().bag(step.list)->currentPageIndex(), 1);
    }
    EXPECT_EQ(open().bag(kBagTypeHero), partners) << "a list once made is kept";
    EXPECT_NE(bed.find("kTagBagPage/kTagItemBag"), nullptr) << "the partner fragments carry their tag";
}

TEST_F(BagPageTest, AFullSetOfFragmentsIsMarkedAndCombiningClearsTheMarks) {
    // The exact number for one set: if the partner takes 10, the save holds one stack of 10, and
    // combining once uses it up.
    const int need = fragmentsNeeded(partnerFragmentRow());
    ASSERT_NO_FATAL_FAILURE(start(need));
    EXPECT_TRUE(dotted("btn_huobanbag"));
    EXPECT_NE(bed.childWithTag(kBars + "pnl_biaotou_huoban", clsBagPage::kNewMarkTag), nullptr);
    // The equipment tab is the counter-check: the dot belongs to the partners tab and is not put
    // on each tab.
    EXPECT_FALSE(dotted("btn_zhuangbeibag"));

    const std::size_t partnersBefore = g_User.heros.size();
    tap(kBars + "pnl_biaotou_huoban/btn_huobansuipian");
    // The save holds a single fragment stack, so the first row is the one to combine.
    tap("kTagBagPage/kTagItemBag/pnl_bag/slv_container/btn_item1/pnl_item/btn_hecheng");
    // Combining needs the server's answer, so messages are delivered until the new partner is in
    // the record; the marks are checked only after that.
    ASSERT_TRUE(deliverUntil(*server, [&] { return g_User.heros.size() == partnersBefore + 1; }));
    bed.advance(0.5);
    EXPECT_FALSE(dotted("btn_huobanbag"));
    EXPECT_EQ(bed.childWithTag(kBars + "pnl_biaotou_huoban", clsBagPage::kNewMarkTag), nullptr);
    EXPECT_TRUE(g_User.heroChipsArray.empty()) << "the used-up stack leaves the record";
}

TEST_F(BagPageTest, AnUnfinishedSetIsNotMarked) {
    const int need = fragmentsNeeded(partnerFragmentRow());
    ASSERT_NO_FATAL_FAILURE(start(need - 1));
    EXPECT_FALSE(dotted("btn_huobanbag"));
    EXPECT_EQ(bed.childWithTag(kBars + "pnl_biaotou_huoban", clsBagPage::kNewMarkTag), nullptr);
}

// A usable item marks the items tab; when the record loses it, the mark goes.
TEST_F(BagPageTest, TheItemsMarkFollowsTheUsableItems) {
    // Takes an item with the usable flag, leaving out ids 5101 to 5108 and 5311 to 5313, ends
    // included; 5100 or 5109 would still pass.
    const ItemRow& usable = itemWhere([](const ItemRow& row) {
        return (row.flags & VAR_MASK_CANUSE) != 0 && (row.id < 5101 || row.id > 5108) &&
               (row.id < 5311 || row.id > 5313);
    });
    ASSERT_NO_FATAL_FAILURE(start(0, 30, [&](loopback::PlayerSave& save) {
        ItemMsg& stack = save.items.emplace_back();
        stack.set_id(81);
        stack.set_type(usable.id);
        stack.set_count(1);
    }));
    EXPECT_TRUE(dotted("btn_daojubag"));
    tap(kTabs + "btn_daojubag");
    ASSERT_EQ(open().bag(kBagTypeItem)->hadNum(), 1u);
    asynInfo used;
    // The deletion names the stack's own id, 81 as set in the save above, not its item type.
    used.mutable_iteminfo()->add_delete_(81);
    push(used);
    bed.advance(0.5);
    EXPECT_FALSE(dotted("btn_daojubag"));
    EXPECT_EQ(open().bag(kBagTypeItem)->hadNum(), 0u);
}

TEST_F(BagPageTest, TheWaysOut) {
    ASSERT_NO_FATAL_FAILURE(start(0));
    // Robbing without any treasure fragment (the server sent an empty list): tip 20801.
    tap(kTabs + "btn_fabaobag");
    tap(kBars + "pnl_biaotou_baowu/btn_qiangduo");
    // Exactly one tip, which holds because `start` cleared the earlier ones.
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips().front().id, 20801);
    EXPECT_NE(page(), nullptr);

    // Refining opens the cultivation screen on its refine tab, which takes the inventory away.
    tap(kTabs + "btn_huobanbag");
    tap(kBars + "pnl_biaotou_huoban/btn_lianhua");
    bed.advance(1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(GetPageManager().getPage(kTagHeroActionPage), nullptr);
}

TEST_F(BagPageTest, StrengtheningAPieceOpensTheForgeOverTheInventory) {
    constexpr InstanceId kPiece = 31;
    ASSERT_NO_FATAL_FAILURE(start(0, 30, [](loopback::PlayerSave& save) {
        EquipMsg& piece = save.equipments.emplace_back();
        piece.set_id(kPiece);
        // Any equipment row will do, so the first in the table is taken.
        piece.set_type(g_equipDataConfig.begin()->id);
        piece.set_lev(1);
        piece.set_heroid(0);
    }));
    tap(kTabs + "btn_zhuangbeibag");
    tap("kTagBagPage/kTagEquipmentBag/pnl_bag/slv_container/btn_item1/pnl_equipment/btn_qianghua");
    bed.advance(1);
    const auto* forge = dynamic_cast<clsEquipActionPage*>(GetPageManager().getPage(kTagEquipActionPage));
    ASSERT_NE(forge, nullptr);
    ASSERT_NE(forge->equipIntensifyPage(), nullptr);
    ASSERT_NE(forge->equipIntensifyPage()->equipInfo(), nullptr);
    // Compares the piece's own id, which shows that the forge received the tapped piece and not
    // just one of the same type.
    EXPECT_EQ(forge->equipIntensifyPage()->equipInfo()->id, kPiece);
    EXPECT_NE(page(), nullptr) << "the inventory stays under the forge";
}

TEST_F(BagPageTest, RefineIsBehindItsGate) {
    // The lead is level 5 here; at the default level 30 the same button opens the cultivation
    // screen, as the ways-out test shows.
    ASSERT_NO_FATAL_FAILURE(start(0, 5));
    tap(kBars + "pnl_biaotou_huoban/btn_lianhua");
    EXPECT_EQ(GetPageManager().getPage(kTagHeroActionPage), nullptr);
    EXPECT_NE(page(), nullptr);
    EXPECT_EQ(bed.tips().size(), 1u) << "the gate shows its own tip";
}

// The record's treasure-fragment push refreshes the page: the list of that tab shows the new
// stack; before any such push the rob button goes to the feature gate, never to a list.
TEST_F(BagPageTest, TreasureFragmentPushReachesTheFragmentTab) {
    ASSERT_NO_FATAL_FAILURE(start(0));
    tap(kTabs + "btn_fabaobag");
    tap(kBars + "pnl_biaotou_baowu/btn_zuoji");
    // The list already exists and is empty before the push, so the later count of 1 comes from
    // refreshing a list that is on show.
    ASSERT_EQ(open().bag(kBagTypeTreasureChip)->hadNum(), 0u);
    const ItemRow& chip = test::itemWhere([](const ItemRow& row) {
        return static_cast<Enum_ItemCategory>(row.category) == Enum_ItemCategory::Treasure_Fragment;
    });
    asynInfo fragments;
    ItemMsg& stack = *fragments.mutable_treasurefragmentinfo()->add_items();
    stack.set_id(71);
    stack.set_type(chip.id);
    stack.set_count(2);
    push(fragments);
    bed.advance(0.5);
    // `hadNum` counts stacks, not pieces: the one stack of 2 gives 1.
    EXPECT_EQ(open().bag(kBagTypeTreasureChip)->hadNum(), 1u);

    // With the list present and not empty the rob button passes to the competitive screen.
    tap(kBars + "pnl_biaotou_baowu/btn_qiangduo");
    bed.advance(1);
    EXPECT_TRUE(bed.tips().empty());
    EXPECT_NE(GetPageManager().getPage(kTagRodeoActionPage), nullptr);
}

TEST_F(BagPageTest, LooksLikeItsReference) {
    // A full set, so the picture includes the reminder marks.
    const int need = fragmentsNeeded(partnerFragmentRow());
    ASSERT_NO_FATAL_FAILURE(start(need));
    bed.advance(1);
    test::expectScreenLikeReference(bed, "inventory_partners.png", "inventory-");
}

} // namespace
} // namespace test
