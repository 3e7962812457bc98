// The team tab against the loopback server: the display order, the locks by level, the reminder
// marks, one-key wear as the requests it sends, and another player's view, which draws only what
// it was given.

#include "client/pages/hero/HeroTeam.h"

#include "HeroPagesFixture.h"
#include "client/pages/equipInfo/EquipInfoPage.h"
#include "client/pages/hero/HeroTeamOther.h"
#include "client/pages/hero/HeroTeamRules.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/startup/Startup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/HeroAttribute.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <string_view>

#include <item.pb.h>
#include <treasure.pb.h>

namespace {

const std::string kTeam = "kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage/pnl_root/";

// The order matters: rowOf() turns the first four into equipment slots 1 to 4 by adding one.
// Artefact and Mount are looked up in the treasure table instead, so a new equipment kind must not
// shift the first four.
enum class Kind { Weapon, Helmet, Clothes, Necklace, Artefact, Mount };
enum class Grade { Low, High };

// The lowest and the highest quality rows of the kind.
int rowOf(Kind kind, Grade grade) {
    std::vector<std::pair<int, int>> rows; // quality, id
    if (kind == Kind::Artefact || kind == Kind::Mount) {
        const int category = kind == Kind::Artefact ? VAR_FABAO : VAR_ZUOQI;
        for (const TreasureRow& row : g_treasureDataConfig) {
            if (row.category == category) {
                rows.emplace_back(row.quality, row.id);
            }
        }
    } else {
        // Weapon is 0 and gives slot 1; Necklace is 3 and gives slot 4.
        const int slot = static_cast<int>(kind) + 1;
        for (const EquipmentRow& row : g_equipDataConfig) {
            if (row.slot == slot) {
                rows.emplace_back(row.quality, row.id);
            }
        }
    }
    EXPECT_FALSE(rows.empty());
    // Pairs compare by quality first and by id second. Rows (1,7), (1,3), (4,9) and (4,12) give id
    // 3 for Low and id 12 for High.
    const auto [low, high] = std::ranges::minmax(rows);
    // The tests count on a High piece beating a Low one by quality, which needs two different
    // qualities in the table.
    EXPECT_LT(low.first, high.first) << "the table has one quality for the kind";
    return grade == Grade::Low ? low.second : high.second;
}

// A piece to put into the player record, equipment or treasure alike; give() picks the message by
// kind. The level matters to one-key wear, which ranks by it after quality.
struct Held {
    InstanceId id;
    Kind kind;
    Grade grade;
    int level;
    InstanceId wearer; // 0 unworn
};

class HeroTeamTest : public test::HeroPagesTest {
protected:
    // The cast is unchecked and the page is made on first use, so the team tab must have been
    // shown before this is called. The tests here open the screen on it.
    clsHeroTeam& team() const { return *static_cast<clsHeroTeam*>(screen().tabPage(kHeroSubPageTeam)); }

    // Sends equipment and treasures in one push, on top of the gear that start() gave kA, then
    // advances the bed so the tab can redraw before the test looks at it.
    void give(const std::vector<Held>& held) {
        asynInfo gear;
        for (const Held& piece : held) {
            if (piece.kind == Kind::Artefact || piece.kind == Kind::Mount) {
                TreasureMsg& treasure = *gear.mutable_treasureinfo()->add_items();
                treasure.set_id(piece.id);
                treasure.set_type(rowOf(piece.kind, piece.grade));
                treasure.set_level(piece.level);
                treasure.set_heroid(piece.wearer);
            } else {
                EquipMsg& equipment = *gear.mutable_equipinfo()->add_items();
                equipment.set_id(piece.id);
                equipment.set_type(rowOf(piece.kind, piece.grade));
                equipment.set_lev(piece.level);
                equipment.set_heroid(piece.wearer);
            }
        }
        push(gear);
        bed.advance(0.1);
    }

    // Ids in display order, the order that choose() and the portrait numbers count in from 1.
    std::vector<InstanceId> shownTeam() const {
        std::vector<InstanceId> ids;
        for (const OwnedHero* hero : team().team()) {
            ids.push_back(hero->id);
        }
        return ids;
    }

    bool marked(const std::string& path) const {
        return bed.childWithTag(kTeam + path, kRemindImgTag) != nullptr;
    }
};

TEST_F(HeroTeamTest, TheLeadComesFirstAndTheRestFollowByPosition) {
    start(30, kHeroSubPageTeam);
    // By position alone the order would be kB (1), the lead (4), kA (6). The expected order moves
    // the lead to the front and keeps the other two by position.
    pushHeroes([&](HeroBagMsg& bag) {
        test::addHero(bag, kLead, types[kLead], 4, 30);
        test::addHero(bag, kA, types[kA], 6, 8);
        test::addHero(bag, kB, types[kB], 1, 7);
    });
    bed.advance(0.1);
    EXPECT_EQ(shownTeam(), (std::vector<InstanceId>{kLead, kB, kA}));
    EXPECT_EQ(team().curChoose(), 1);
    for (int i = 1; i <= 6; ++i) {
        const std::string portrait = "pnl_weizhi/img_touxiang" + std::to_string(i);
        // Three partners fill portraits 1 to 3 whatever their positions are, so the gaps between
        // 1, 4 and 6 leave no empty portrait in between. The rest show the placeholder picture
        // without a frame.
        EXPECT_EQ(bed.isShown(kTeam + portrait + "/img_kuang"), i <= 3) << portrait;
        if (i > 3) {
            EXPECT_EQ(bed.texture(kTeam + portrait), "res/UI/zhenrong/img_huobandikuang.png");
        }
    }
}

TEST_F(HeroTeamTest, ChoosingAPartnerTintsTheOthersAndAnEmptyChoiceFallsBackToTheLead) {
    start(30, kHeroSubPageTeam);
    ASSERT_TRUE(bed.tap(kTeam + "pnl_weizhi/img_touxiang3"));
    bed.advance(0.5);
    EXPECT_EQ(team().curChoose(), 3);
    const auto tint = [&](int i) {
        return bed.find(kTeam + "pnl_weizhi/img_touxiang" + std::to_string(i))->color();
    };
    // White leaves the picture's colours as they are; the dark grey dims the partners that are not
    // chosen.
    EXPECT_EQ(tint(3), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(tint(1), (engine::Color3{88, 88, 88}));
    // The third partner goes to the bench: the choice falls back to the lead.
    pushHeroes([&](HeroBagMsg& bag) { test::addHero(bag, kB, types[kB], 0, 7); });
    bed.advance(0.1);
    EXPECT_EQ(shownTeam(), (std::vector<InstanceId>{kLead, kA}));
    EXPECT_EQ(team().curChoose(), 1);
}

TEST_F(HeroTeamTest, PortraitsBeyondTheOpenPositionsAreLockedAndTakeNoTouches) {
    // Each pair is a lead level and the number of open positions there, taken on both sides of
    // each step: 3 at level 1, 4 from level 2 to 6, 5 from 7 to 11, and 6 at 12.
    const std::pair<int, int> levels[] = {{1, 3}, {2, 4}, {6, 4}, {7, 5}, {11, 5}, {12, 6}};
    for (const auto& [level, open] : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level, kHeroSubPageTeam);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(bed.isShown(kTeam + "pnl_weizhi/img_suo" + std::to_string(i)), i > open) << i;
            EXPECT_EQ(bed.find(kTeam + "pnl_weizhi/img_touxiang" + std::to_string(i))->isTouchEnabled(),
                      i <= open)
                << i;
        }
    }
}

TEST_F(HeroTeamTest, AnOpenEmptyPortraitOpensTheLineupEvenWhileItsFeatureIsClosed) {
    start(1, kHeroSubPageTeam);
    // At level 1 three positions are open and the fixture fills all of them, so benching kB is
    // what makes the third portrait open and empty.
    pushHeroes([&](HeroBagMsg& bag) { test::addHero(bag, kB, types[kB], 0, 7); });
    bed.advance(0.1);
    ASSERT_TRUE(bed.tap(kTeam + "pnl_weizhi/img_touxiang3"));
    bed.advance(0.5);
    // At this level the line-up tab button refuses with a tip. The portrait reaches the same tab
    // without that gate, hence also the check for no tips.
    EXPECT_EQ(screen().curPage(), kHeroSubPageLineup);
    EXPECT_TRUE(bed.tips().empty());
}

// The partners in display order: the lead (index 1), kA (2, wearing the fixture's weapon,
// helmet, mount and artefact) and kB (3). The lead is chosen.
struct MarkCase {
    const char* what;
    std::vector<Held> held;
    // In display order, counted from 0 here, while the portrait widgets count from 1.
    std::array<bool, 3> portraits;
    bool oneKey;
};

TEST_F(HeroTeamTest, APartnerIsMarkedWhenAnUnwornPieceFillsAnEmptyPlaceOrBeatsWhatItWears) {
    // The third row shows the rule best. The lead wears Low clothes at level 1 and the unworn Low
    // piece is level 9; quality is equal, so the level does not help and the lead stays unmarked.
    // kA and kB wear no clothes, so the same piece marks them. The one-key button follows the
    // chosen partner, here the lead, and so agrees with the first portrait in each row.
    const MarkCase cases[] = {
        {"nothing unworn", {}, {false, false, false}, false},
        {"unworn clothes fill every partner's empty place",
         {{51, Kind::Clothes, Grade::Low, 1, 0}},
         {true, true, true},
         true},
        {"the same quality as the worn one does not count",
         {{51, Kind::Clothes, Grade::Low, 1, kLead}, {52, Kind::Clothes, Grade::Low, 9, 0}},
         {false, true, true},
         false},
        {"a higher quality does",
         {{51, Kind::Clothes, Grade::Low, 1, kLead}, {52, Kind::Clothes, Grade::High, 1, 0}},
         {true, true, true},
         true},
        {"a worn piece is no candidate for another partner",
         {{51, Kind::Necklace, Grade::High, 1, kB}},
         {false, false, false},
         false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(30, kHeroSubPageTeam);
        give(c.held);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(marked("pnl_weizhi/img_touxiang" + std::to_string(i)), c.portraits[i - 1]) << i;
        }
        EXPECT_EQ(marked("btn_oneKey"), c.oneKey);
    }
}

// One-key wear for the lead (instance 11): the pieces held, the requests sent.
struct WearCase {
    const char* what;
    std::vector<Held> held;
    // In the text form of describe(), in sending order. An empty list means that the tap sends no
    // request at all.
    std::vector<std::string> sent;
};

TEST_F(HeroTeamTest, OneKeyWearSendsTheBestPieceOfEachPlace) {
    // Equipment goes out together in one message, while each treasure needs a request of its own.
    // In the tie case pieces 51 and 52 match in quality and level, so the lower id 51 wins; the
    // lead already wears it and nothing is sent.
    const WearCase cases[] = {
        {"nothing to wear sends nothing", {}, {}},
        {"nothing better sends nothing",
         {{51, Kind::Weapon, Grade::High, 5, kLead}, {52, Kind::Weapon, Grade::Low, 9, 0}},
         {}},
        {"every place filled: one msgEquip in slot order, then the artefact, then the mount",
         {{54, Kind::Necklace, Grade::Low, 1, 0},
          {53, Kind::Clothes, Grade::Low, 1, 0},
          {52, Kind::Helmet, Grade::Low, 1, 0},
          {51, Kind::Weapon, Grade::Low, 1, 0},
          {62, Kind::Mount, Grade::Low, 1, 0},
          {61, Kind::Artefact, Grade::Low, 1, 0}},
         {"msgEquip 51,52,53,54 -> 11", "treasureEquip 61 -> 11", "treasureEquip 62 -> 11"}},
        {"quality first",
         {{51, Kind::Weapon, Grade::Low, 9, 0}, {52, Kind::Weapon, Grade::High, 1, 0}},
         {"msgEquip 52 -> 11"}},
        {"then the level",
         {{51, Kind::Weapon, Grade::Low, 1, 0}, {52, Kind::Weapon, Grade::Low, 3, 0}},
         {"msgEquip 52 -> 11"}},
        {"then the lower id",
         {{52, Kind::Weapon, Grade::Low, 3, 0}, {51, Kind::Weapon, Grade::Low, 3, 0}},
         {"msgEquip 51 -> 11"}},
        {"a worn piece that ties keeps its place when its id is lower",
         {{51, Kind::Weapon, Grade::Low, 3, kLead}, {52, Kind::Weapon, Grade::Low, 3, 0}},
         {}},
        {"treasures rank by level too",
         {{61, Kind::Artefact, Grade::Low, 1, 0}, {62, Kind::Artefact, Grade::Low, 4, 0}},
         {"treasureEquip 62 -> 11"}},
        {"a better unworn piece replaces the worn one",
         {{51, Kind::Helmet, Grade::Low, 9, kLead}, {52, Kind::Helmet, Grade::High, 1, 0}},
         {"msgEquip 52 -> 11"}},
        {"another partner's pieces stay where they are", {{51, Kind::Weapon, Grade::High, 1, kB}}, {}},
    };
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(30, kHeroSubPageTeam);
        give(c.held);
        ASSERT_TRUE(bed.tap(kTeam + "btn_oneKey")) << bed.missing();
        bed.advance(0.5);
        // Must come before the next check, because sent() waits until the server has received
        // everything. The second check compares the server's own record of gear requests with the
        // same lines.
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(server->gearRequests(), c.sent);
    }
}

// The lists of the player record run by id; the rule must not lean on that.
TEST_F(HeroTeamTest, EqualCandidatesGoToTheLowerIdInAnyListOrder) {
    start(30, kHeroSubPageTeam);
    const int weapon = rowOf(Kind::Weapon, Grade::Low);
    // Same type, level 3, both unworn: the two differ in nothing but their id, so the id alone has
    // to decide.
    const OwnedEquipment higher{52, weapon, 3, 0}, lower{51, weapon, 3, 0};
    // Calls the rule directly with a hand-made list, since a push through the player record could
    // not give the pieces in both orders.
    EXPECT_EQ(fastWearEquipIds(kLead, {&higher, &lower}), std::vector<InstanceId>{51});
    EXPECT_EQ(fastWearEquipIds(kLead, {&lower, &higher}), std::vector<InstanceId>{51});
    const int artefact = rowOf(Kind::Artefact, Grade::Low);
    const OwnedTreasure later{62, artefact, 0, 0, 2}, earlier{61, artefact, 0, 0, 2};
    EXPECT_EQ(fastWearTreasureId(kLead, {&later, &earlier}), 61);
    EXPECT_EQ(fastWearTreasureId(kLead, {&earlier, &later}), 61);
}

TEST_F(HeroTeamTest, OneKeyWearWaitsForTheEquipmentFeature) {
    // Level 5 is below the gate of the equipment feature. The unworn weapon would be sent if the
    // gate were open, so an empty sent() shows that the gate stopped it.
    start(5, kHeroSubPageTeam);
    give({{51, Kind::Weapon, Grade::Low, 1, 0}});
    ASSERT_TRUE(bed.tap(kTeam + "btn_oneKey"));
    bed.advance(0.5);
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 3024);
}

// The program's registrations of the cards a tap opens: the partner card's and the equipment
// card's. The login of this bed is not the program's, so the rest stay out.
void registerCardModules() {
    // Filters the program's own list instead of naming the functions, so the test runs the same
    // registration code as the program does.
    for (const ModuleRegistration& registration : moduleRegistrations()) {
        if (std::string_view(registration.module) == "pages/heroInfo" ||
            std::string_view(registration.module) == "pages/equipInfo") {
            registration.registerModule();
        }
    }
}

// The cards the taps open, through the program's own registrations.
class HeroTeamTapTest : public HeroTeamTest {
protected:
    void SetUp() override {
        HeroTeamTest::SetUp();
        registerCardModules();
    }

    // The equipment card open over the partner screen, at its z-order.
    std::optional<int> equipmentCardZ() const {
        const auto* card = dynamic_cast<const clsEquipInfoPage*>(bed.find("kTagEquipInfoPage"));
        if (card == nullptr) {
            return std::nullopt;
        }
        return card->localZOrder();
    }
    clsHeroInfoPage* partnerCard() const { return dynamic_cast<clsHeroInfoPage*>(bed.find("kTagHeroInfo")); }
};

// The expected outcome of one tap on a gear slot. A row with no tips and no picker expects the
// equipment card.
struct SlotTap {
    const char* what;
    int leadLevel;
    std::vector<Held> held;
    const char* slot;
    std::vector<TipId> tips;
    bool picker;
};

TEST_F(HeroTeamTapTest, AGearSlotAsksTheGateThenForAPieceThenPicksOrShowsTheCard) {
    const std::string details = "pnl_huobanxinxi/";
    // The rows follow the order of the checks. At level 5 the gate answers first even though
    // clothes are there. With no clothes in the record the tip is 20800, but a piece worn by kB is
    // enough to get past that check and open the picker for the lead's empty slot.
    const SlotTap taps[] = {
        {"equipment closed", 5, {{51, Kind::Clothes, Grade::Low, 1, 0}}, "pnl_yifu/btn_yifu", {3024}, false},
        {"no clothes at all", 30, {}, "pnl_yifu/btn_yifu", {20800}, false},
        {"an empty slot opens the picker",
         30,
         {{51, Kind::Clothes, Grade::Low, 1, kB}},
         "pnl_yifu/btn_yifu",
         {},
         true},
        {"an empty treasure slot too", 30, {}, "pnl_fabao/btn_fabao", {}, true},
        {"a worn piece opens its card",
         30,
         {{51, Kind::Clothes, Grade::Low, 1, kLead}},
         "pnl_yifu/btn_yifu",
         {},
         false},
    };
    for (const SlotTap& tap : taps) {
        SCOPED_TRACE(tap.what);
        start(tap.leadLevel, kHeroSubPageTeam);
        give(tap.held);
        // The gear push may raise tips, and the comparison below is for the tap alone.
        bed.clearTips();
        ASSERT_TRUE(bed.tap(kTeam + details + tap.slot)) << bed.missing();
        bed.advance(0.5);
        std::vector<TipId> tips;
        for (const test::ShownTip& tip : bed.tips()) {
            tips.push_back(tip.id);
        }
        EXPECT_EQ(tips, tap.tips);
        EXPECT_EQ(pickerOpen(), tap.picker);
        // A tap ends in one of three ways: a tip, the picker or the card. The card is therefore
        // expected when the other two are not.
        const bool card = tap.tips.empty() && !tap.picker;
        EXPECT_EQ(equipmentCardZ(), card ? std::optional(10) : std::nullopt);
        // The card is a child of the scene, and start() clears away a leftover picker but not a
        // card. Left in place, it would be found again by the next row.
        if (engine::Node* shown = bed.find("kTagEquipInfoPage")) {
            bed.scene()->removeChild(*shown);
        }
    }
}

TEST_F(HeroTeamTapTest, TheWearPickerPutsThePickOnTheChosenPartner) {
    start(30, kHeroSubPageTeam);
    // The only clothes in the record, so they are row 1 of the picker opened for the clothes slot.
    give({{51, Kind::Clothes, Grade::Low, 1, 0}});
    ASSERT_TRUE(bed.tap(kTeam + "pnl_huobanxinxi/pnl_yifu/btn_yifu"));
    bed.advance(1);
    ASSERT_TRUE(bed.tap("kTagBagOperationPage/kTagEquipmentBag/pnl_bag/slv_container/btn_item1/pnl_equipment/"
                        "btn_chuandai"))
        << bed.missing();
    bed.advance(1);
    // No partner was chosen by hand, so the choice is still the lead, instance 11.
    EXPECT_EQ(sent(), std::vector<std::string>{"msgEquip 51 -> 11"});
}

TEST_F(HeroTeamTapTest, TheBodyOpensTheOwnPartnersCardWithTrainAndEvolve) {
    start(30, kHeroSubPageTeam);
    // Display index 2 is kA, and the body pictures are numbered the same way, hence pnl_quanshen2
    // in the tap below.
    team().choose(2);
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap(kTeam + "pnl_huobanxinxi/pgv_quanshenxingxiang/pnl_quanshen2/img_quanshen"))
        << bed.missing();
    bed.advance(1);
    clsHeroInfoPage* card = partnerCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mode(), HeroInfoMode::Own);
    EXPECT_EQ(bed.z("kTagHeroInfo"), 10);
    EXPECT_TRUE(bed.isShown("kTagHeroInfo/pnl_root/pnl_huoban/img_anniuditu/btn_xiulian")) << bed.missing();
}

// A non-lead row that passes the test.
int partnerRow(const std::function<bool(const HeroRow&)>& test) {
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id) && test(row)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no partner row fits";
    return 0;
}

TEST_F(HeroTeamTest, TheEvolveBadgeShowsFromThePromoteLevelAndOpensEvolution) {
    start(30, kHeroSubPageTeam);
    // A promote level above 1 leaves room for a valid level just below it; with 1 the first pass
    // would push level 0.
    const int type = partnerRow([](const HeroRow& row) { return row.promoteLvl > 1; });
    const HeroRow* row = g_heroConfig.find(type);
    ASSERT_NE(row, nullptr);
    const int promote = row->promoteLvl;
    const std::string badge = kTeam + "pnl_huobanxinxi/pnl_shuxing/img_kejinjie";
    // The order matters: the last pass leaves the partner at the promote level with the badge
    // showing, which the tap after the loop needs.
    for (const auto& [level, shown] : {std::pair{promote - 1, false}, std::pair{promote, true}}) {
        // Pushes kB again under its own id and position 3 with another type and level, so it is
        // still the third partner and choose(3) selects it.
        pushHeroes([&, at = level](HeroBagMsg& bag) { test::addHero(bag, kB, type, 3, at); });
        team().choose(3);
        bed.advance(0.1);
        EXPECT_EQ(bed.isShown(badge), shown) << "level " << level;
    }
    ASSERT_TRUE(bed.tap(badge));
    bed.advance(1);
    EXPECT_NE(bed.find("kTagHeroActionPage"), nullptr);
}

TEST_F(HeroTeamTest, TheLeadWashButtonShowsForTheLeadOnly) {
    start(30, kHeroSubPageTeam);
    EXPECT_TRUE(bed.isShown(kTeam + "btn_huashen"));
    team().choose(2);
    // There is no advance after choose(2), so the button has to be hidden by the choice itself and
    // not by a later frame.
    EXPECT_FALSE(bed.isShown(kTeam + "btn_huashen"));
}

TEST_F(HeroTeamTest, TheFatesBackgroundOpensThePopupWithARowPerFateAndATapClosesIt) {
    start(30, kHeroSubPageTeam);
    // Finds the popup by elimination: it is the child of the team page that is not the page's own
    // layout root. Gives null when there is none.
    const auto popup = [&]() -> engine::Node* {
        for (const engine::NodePtr& child :
             bed.find("kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage")->children()) {
            if (child.get() != &team().uiRoot()) {
                return child.get();
            }
        }
        return nullptr;
    };
    engine::Node* found = popup();
    ASSERT_NE(found, nullptr);
    // The same node is checked before opening, while open and after closing. The popup is thus
    // expected to be hidden and shown, not removed and made again.
    const engine::Node& shown = *found;
    EXPECT_FALSE(shown.isVisible());
    team().choose(2);
    // Read from the configuration row of kA, the partner chosen just above, so the expected count
    // follows the table.
    const std::size_t fates = g_heroConfig.find(types[kA])->matchs.size();
    ASSERT_TRUE(bed.tap(kTeam + "pnl_huobanxinxi/pnl_jiban/img_jibanditu"));
    bed.advance(0.5);
    ASSERT_TRUE(shown.isVisible());
    const engine::Node* rows = ui::findFirstByName(found, "pnl_wenzineirong");
    ASSERT_NE(rows, nullptr);
    // Each fate adds two nodes to the list, so a partner with 3 fates gives 6.
    EXPECT_EQ(rows->children().size(), 2 * fates);
    // Any touch on the popup closes it.
    const engine::Vec2 centre =
        found->convertToWorldSpace({found->contentSize().width / 2, found->contentSize().height / 2});
    // Sent straight to the dispatcher at a world point, with down and up at the same place. The
    // popup's middle is worked out from its own size.
    engine::director().touch().touchBegan(centre);
    engine::director().touch().touchEnded(centre);
    bed.advance(0.5);
    EXPECT_FALSE(shown.isVisible());
}

TEST_F(HeroTeamTest, PiecesOfOneSuitLightEachOthersFrames) {
    // A negative suit asks for a piece of any suit, 0 for a piece that belongs to none, and
    // another number for exactly that suit.
    const auto row = [](int slot, int suit) {
        for (const EquipmentRow& equipment : g_equipDataConfig) {
            if (equipment.slot == slot && (suit < 0 ? equipment.suit != 0 : equipment.suit == suit)) {
                return &equipment;
            }
        }
        ADD_FAILURE() << "no equipment row of slot " << slot << " and suit " << suit;
        // The cast gives this return the same type as the one in the loop; a bare nullptr would
        // clash with it, since a lambda without a stated return type must deduce one type.
        return static_cast<const EquipmentRow*>(nullptr);
    };
    start(30, kHeroSubPageTeam);
    const EquipmentRow* weapon = row(VAR_EQUIP_WUQI, -1);
    // Takes the suit from the weapon found above, so the two are certain to match. The clothes and
    // the necklace have suit 0, which must not count as a suit they share.
    const EquipmentRow* helmet = row(VAR_EQUIP_TOUKUI, weapon->suit);
    const EquipmentRow* clothes = row(VAR_EQUIP_YIFU, 0);
    const EquipmentRow* necklace = row(VAR_EQUIP_XIANGLIAN, 0);
    asynInfo gear;
    for (const auto& [id, type] : {std::pair{51, weapon->id}, std::pair{52, helmet->id},
                                   std::pair{53, clothes->id}, std::pair{54, necklace->id}}) {
        EquipMsg& piece = *gear.mutable_equipinfo()->add_items();
        piece.set_id(id);
        piece.set_type(type);
        // The lead is the chosen partner after start(), so the panels checked below show these
        // four pieces.
        piece.set_heroid(kLead);
    }
    push(gear);
    bed.advance(0.1);
    const auto lit = [&](const char* panel) {
        // A lit frame is recognised by the effect node added under it; an unlit frame has no
        // children.
        return !bed.find(kTeam + "pnl_huobanxinxi/" + panel + "/img_kuang")->children().empty();
    };
    EXPECT_TRUE(lit("pnl_wuqi"));
    EXPECT_TRUE(lit("pnl_toukui"));
    EXPECT_FALSE(lit("pnl_yifu"));
    EXPECT_FALSE(lit("pnl_xianglian"));
}

class HeroTeamOtherTest : public HeroTeamTest {
protected:
    void TearDown() override {
        // Empty when the test never opened the view or has already closed it. The view goes first,
        // before the base class takes down the screen, the connection and the server.
        if (other) {
            other->destroy();
            other.reset();
        }
        HeroTeamTest::TearDown();
    }

    void open(OtherTeamInfo info) {
        // The data and the choice are set before show(), so the first drawing already has both.
        // Index 1 is the first partner in display order.
        other = std::make_shared<clsHeroTeamOther>();
        other->setHeroTeamInfo(std::move(info));
        other->choose(1, true);
        other->show();
        bed.advance(1);
    }

    std::optional<std::string> shown(const std::string& path) const {
        // This view sits directly on the scene and not inside the partner screen, so its paths do
        // not start with kTeam.
        return bed.text("kTagHeroTeamPage/pnl_root/" + path);
    }

    std::shared_ptr<clsHeroTeamOther> other;
};

const std::string kAttributes = "pnl_huobanxinxi/pnl_shuxing/";

// The viewer's own partner kA wears gear and the viewer has a fighting value; another player's
// kA without any of it shows none of it.
TEST_F(HeroTeamOtherTest, AMissingPartShowsAsMissingNeverAsTheViewersOwn) {
    start(30, kHeroSubPageTeam);
    // Gives the viewer a value that would be noticed if it leaked into the other player's view,
    // where "0" is expected.
    pushPlayer([](PlayerInfoMsg& info) { info.set_totalfighting(12345); });
    OtherTeamInfo info;
    // Uses the same instance id as the viewer's kA on purpose. The viewer's gear is stored under
    // that id, so a lookup in the wrong record would find a weapon, a helmet and both treasures.
    info.team.push_back(OwnedHero{kA, types[kA], 1, 0, 20});
    open(info);
    EXPECT_EQ(shown("img_zhanli/lba_zhanli"), "0");
    for (const char* slot : {"pnl_wuqi/lbt_wuqiming", "pnl_toukui/lbt_toukuiming", "pnl_fabao/lbt_fabaoming",
                             "pnl_zuoqi/lbt_zuoqiming"}) {
        EXPECT_FALSE(bed.isShown("kTagHeroTeamPage/pnl_root/pnl_huobanxinxi/" + std::string(slot))) << slot;
    }
    const HeroRow& row = *g_heroConfig.find(types[kA]);
    // The empty arguments stand for no gear and no other additions, which leaves the partner's
    // bare values at level 20. The expected label is rounded down and formatted through
    // LabelValue.
    const FightingValue bare = heroAttributeAddition(row, 20, kA, {}, {}, {}, {}, {});
    EXPECT_EQ(shown(kAttributes + "lba_shengming"), LabelValue(std::floor(bare.get(FvField::hp))).text());
    EXPECT_EQ(shown(kAttributes + "lba_dengji"), "20");
    // No leader level: only the three first positions are open.
    EXPECT_TRUE(bed.isShown("kTagHeroTeamPage/pnl_root/pnl_weizhi/img_suo4"));
    // One-key wear is for the viewer's own partners. This view has the confirm button in its
    // place.
    EXPECT_FALSE(bed.isShown("kTagHeroTeamPage/pnl_root/btn_oneKey"));
    EXPECT_TRUE(bed.isShown("kTagHeroTeamPage/pnl_root/btn_queding"));
}

TEST_F(HeroTeamOtherTest, TheGivenDataDrawsTheLeadNameGearAndStats) {
    start(30, kHeroSubPageTeam);
    OtherTeamInfo info;
    const OwnedHero lead{101, VAR_LEAD_HERO[0], 2, 0, 40};
    // The lead is listed second and stands at position 2, yet the view opens on index 1 and is
    // expected to show him, so the lead-first order holds here too.
    info.team = {OwnedHero{102, types[kB], 1, 0, 10}, lead};
    info.leader = lead;
    // Level 40 is past the last step at 12, so the sixth position has no lock.
    info.leaderLevel = 40;
    info.totalfighting = 777;
    // A level 7 weapon worn by instance 101, the lead. Both its level label and the attack value
    // below depend on that wearer id matching.
    info.equipments = {OwnedEquipment{201, rowOf(Kind::Weapon, Grade::High), 7, 101}};
    info.name = "rival";
    open(info);
    EXPECT_EQ(shown("img_zhanli/lba_zhanli"), "777");
    EXPECT_EQ(shown(kAttributes + "lbf_mingzi"), "rival");
    EXPECT_EQ(shown("pnl_huobanxinxi/pnl_wuqi/img_wuqidengji/lbt_wuqidengji"), "7");
    EXPECT_FALSE(bed.isShown("kTagHeroTeamPage/pnl_root/pnl_weizhi/img_suo6"));
    const HeroRow& row = *g_heroConfig.find(lead.type);
    const FightingValue worn = heroAttributeAddition(
        row, 40, 101, {}, {{101, {EquipEntry{rowOf(Kind::Weapon, Grade::High), 7}}}}, {}, {}, {});
    // The expected attack is worked out from the given weapon alone, keyed by instance 101, so it
    // fails if the view misses the piece or adds gear of the viewer.
    EXPECT_EQ(shown(kAttributes + "lba_gongji"), LabelValue(std::floor(worn.get(FvField::atk))).text());
    ASSERT_TRUE(bed.tap("kTagHeroTeamPage/pnl_root/btn_queding"));
    bed.advance(0.5);
    EXPECT_EQ(bed.find("kTagHeroTeamPage"), nullptr);
    // The confirm button has closed the view, so TearDown() must not destroy it again.
    other.reset();
}

// The card of another player's partner is a view of that partner as that player has it: its
// level and the attributes of their gear, above their team view.
TEST_F(HeroTeamOtherTest, TheBodyOpensAViewOfThePartnerWithTheOtherPlayersAttributes) {
    start(30, kHeroSubPageTeam);
    // This class does not build on HeroTeamTapTest, so the card modules have to be registered here
    // before the tap can open one.
    registerCardModules();
    OtherTeamInfo info;
    const OwnedHero partner{102, types[kB], 1, 0, 25};
    info.team = {partner};
    // Worn by instance 102, the partner shown, so its attack has to appear in the card's figures.
    info.equipments = {OwnedEquipment{201, rowOf(Kind::Weapon, Grade::High), 7, 102}};
    open(info);
    ASSERT_TRUE(
        bed.tap("kTagHeroTeamPage/pnl_root/pnl_huobanxinxi/pgv_quanshenxingxiang/pnl_quanshen1/img_quanshen"))
        << bed.missing();
    bed.advance(1);
    auto* card = dynamic_cast<clsHeroInfoPage*>(bed.find("kTagHeroInfo"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mode(), HeroInfoMode::ViewOnly);
    // The card has to lie above the view that opened it, so the check is made against that view's
    // z-order and not the 10 used over the player's own screen.
    EXPECT_GT(bed.z("kTagHeroInfo"), clsHeroTeamOther::kZOrder);
    const std::string list = "kTagHeroInfo/pnl_root/pnl_huoban/img_shuxing/slv_shuxing/";
    EXPECT_EQ(bed.text(list + "lba_lev"), "25");
    const FightingValue worn =
        heroAttributeAddition(*g_heroConfig.find(partner.type), 25, 102, {},
                              {{102, {EquipEntry{rowOf(Kind::Weapon, Grade::High), 7}}}}, {}, {}, {});
    // The card shows the attack as a whole number with the fraction cut off, so the cast does the
    // same.
    EXPECT_EQ(bed.text(list + "lba_atk"), std::to_string(static_cast<int>(worn.get(FvField::atk))));
}

} // namespace
