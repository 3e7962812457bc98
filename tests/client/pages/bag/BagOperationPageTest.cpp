// The bag picker over a player record pushed through the real dispatcher: what each kind
// lists and offers and what reaches its listener, the family rule of a line-up change, the
// selections of the refine kinds, closing without a pick and an empty list.

#include "client/pages/bag/BagOperationPage.h"

#include "UserFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <item.pb.h>
#include <treasure.pb.h>

namespace {

using test::addHero;
using test::firstRow;
using test::partnerTypes;

// Prefix of the widget paths: the page is found by the name of its tag, so the helpers and the
// tests append only what lies below it.
const std::string kPage = "kTagBagOperationPage/";
// The order matters: controls() tests the names in this order and joins those shown, so a row
// showing two of them would read "btn_xiulian1+chb_lock" and never the reverse.
const std::vector<std::string> kHeroControls{"btn_xiulian1", "btn_xiulian2",  "chb_lock",   "btn_xiazhen",
                                             "btn_genghuan", "btn_shangzhen", "chb_xuanze", "btn_jinjie"};
const std::vector<std::string> kEquipmentControls{"btn_qianghua", "btn_chuandai", "chb_xuanze", "btn_lianqi"};

// Partners: the lead, kA and kB in the team; kC, kD (kA's family) and kE (level 1) on the bench.
constexpr InstanceId kLead = 11, kA = 12, kB = 13, kC = 14, kD = 15, kE = 16;
// Equipment: a weapon kA wears, a helmet and a second weapon unworn. Treasures: a mount kA
// carries, two artefacts unworn.
constexpr InstanceId kWeapon = 31, kHelmet = 32, kSpareWeapon = 33;
// Partners, equipment and treasures use separate ranges (11 to 16, 31 to 33, 41 to 43), so an id
// in a report or a list names one record without its kind. The spares that pushRecord() adds start
// at 101, 201 and 301 and stay apart as long as fewer than 100 are asked for.
constexpr InstanceId kMount = 41, kArtefact = 42, kSpareArtefact = 43;

// EquipmentRecord is a variant of equipment and treasure. The generic lambda reads the id of
// whichever it holds, so a listener need not know which one it was handed.
InstanceId idOf(const EquipmentRecord& record) {
    return std::visit([](const auto& r) { return r.id; }, record);
}

// Joins the ids in the container's own order, without sorting, so the text also proves the order
// of a selection: picks of 16, 14 and 15 give "16,14,15". An empty selection gives an empty
// string, and the report is then "selection " with its trailing space.
std::string ids(const auto& selection) {
    std::string line;
    for (const auto& [id, record] : selection) {
        line += (line.empty() ? "" : ",") + std::to_string(id);
    }
    return line;
}

// Drives one picker at a time. open() builds, configures and shows it with a listener that writes
// each call as a line into `reports`; tapRow() and tapButton() then act on it through widget
// paths, and the test compares `reports`, the tips and whether the page is still in the scene.
// listed(), controls() and rowPath() read the picker held in `picker`, so they may be called only
// between open() and close().
class BagOperationPageTest : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        const std::vector<int> partners = partnerTypes();
        // kA and kD take the first two types, which therefore have to be of one family for the
        // line-up test; the other partners take the next three. The map is filled before
        // pushRecord() because types[id] on an unknown id would quietly insert type 0.
        types = {{kLead, VAR_LEAD_HERO[0]}, {kA, partners[0]}, {kD, partners[1]},
                 {kB, partners[2]},         {kC, partners[3]}, {kE, partners[4]}};
        pushRecord();
    }

    // The record above with `spares` more of each: bench partners (ids from 101, kE's type),
    // unworn helmets (from 201) and unworn artefacts (from 301), each one level below the last.
    void pushRecord(int spares = 0) {
        // The last two arguments are the line-up position and the level. Position 0 means the
        // bench, so only the lead, kA and kB are in the team. kE's level 1 is what keeps it out of
        // the rebirth list.
        pushHeroes([&](HeroBagMsg& bag) {
            addHero(bag, kLead, types[kLead], 1, 30);
            addHero(bag, kA, types[kA], 2, 8);
            addHero(bag, kB, types[kB], 3, 7);
            addHero(bag, kC, types[kC], 0, 30);
            addHero(bag, kD, types[kD], 0, 20);
            addHero(bag, kE, types[kE], 0, 1);
            for (int i = 1; i <= spares; ++i) {
                // Seven spares get ids 101 to 107 and levels 59 down to 53, all above the 30 of
                // the strongest fixed partner. They share kE's type, so no further type is needed
                // from the tables.
                addHero(bag, 100 + i, types[kE], 0, 60 - i);
            }
        });
        asynInfo gear;
        const auto piece = [&](InstanceId id, int slot, InstanceId wearer, int level) {
            EquipMsg& msg = *gear.mutable_equipinfo()->add_items();
            msg.set_id(id);
            // Takes whichever row of the equipment table comes first for the slot, so the test
            // does not depend on a fixed type number. Both weapons end up with the same type and
            // differ only by id and wearer.
            msg.set_type(
                firstRow(g_equipDataConfig, [&](const EquipmentRow& row) { return row.slot == slot; }));
            msg.set_heroid(wearer);
            msg.set_lev(level);
        };
        piece(kWeapon, VAR_EQUIP_WUQI, kA, 1);
        piece(kHelmet, VAR_EQUIP_TOUKUI, 0, 1);
        piece(kSpareWeapon, VAR_EQUIP_WUQI, 0, 1);
        // Sets no level, unlike `piece`: the artefacts have the same type and no wearer and differ
        // by id alone. Their expected order in the lists therefore cannot come from a level.
        const auto treasure = [&](InstanceId id, int category, InstanceId wearer) {
            TreasureMsg& msg = *gear.mutable_treasureinfo()->add_items();
            msg.set_id(id);
            msg.set_type(firstRow(g_treasureDataConfig,
                                  [&](const TreasureRow& row) { return row.category == category; }));
            msg.set_heroid(wearer);
        };
        treasure(kMount, VAR_ZUOQI, kA);
        treasure(kArtefact, VAR_FABAO, 0);
        treasure(kSpareArtefact, VAR_FABAO, 0);
        for (int i = 1; i <= spares; ++i) {
            piece(200 + i, VAR_EQUIP_TOUKUI, 0, 60 - i);
            treasure(300 + i, VAR_FABAO, 0);
        }
        // Equipment and treasures travel in one message, so worn and unworn pieces of both sorts
        // arrive together after the partners who wear them.
        push(gear);
    }

    // close() looks the page up in the running scene, so it has to run before the base class takes
    // its own setup down.
    void TearDown() override {
        close();
        UserTest::TearDown();
    }

    // A picker of the kind, configured, with the listener of the kind's shape recording into
    // `reports`, shown and entered.
    clsBagOperationPage& open(BagOperationType kind, std::optional<int> treasuredType = std::nullopt,
                              const std::function<void(clsBagOperationPage&)>& configure = {}) {
        // Removes the picker of the previous case and empties `reports` and the tips, which lets a
        // test loop over its cases without a new fixture for each.
        close();
        picker = std::make_shared<clsBagOperationPage>(kind, treasuredType);
        if (configure) {
            // Configured before show(), so the top item, the slot, the ignore list and the
            // preselection are already set when the page comes up.
            configure(*picker);
        }
        listen(*picker);
        picker->show();
        // One second lets the entrance play out before anything is read or tapped.
        bed.advance(1);
        return *picker;
    }

    // addEventListenerBagOperationPage() is overloaded on the listener's signature, and the
    // parameter types of each lambda choose the overload. The switch must match the shape each
    // kind calls: an event with a partner, a selection of partners, a selection of equipment or
    // treasures, or a single record. A kind put under the wrong case would leave `reports` empty.
    void listen(clsBagOperationPage& page) {
        // Evaluated inside the listener, so it records whether the page was still in the scene at
        // the moment of the call; looking afterwards would only show that the picker has closed.
        const auto inScene = [this] {
            return bed.find("kTagBagOperationPage") != nullptr;
        };
        switch (page.bagOperationType()) {
        case kBagOperationTypeChangeHero:
        case kBagOperationTypeEvolve:
        case kBagOperationTypeRebirth:
            page.addEventListenerBagOperationPage([this, inScene](HeroBagEvent event, const OwnedHero& hero) {
                // The event is written as its number: joining with kC gives "event 1 14".
                reports.push_back("event " + std::to_string(static_cast<int>(event)) + " " +
                                  std::to_string(hero.id));
                inSceneWhenCalled = inScene();
            });
            break;
        case kBagOperationTypeHeroRefine:
            page.addEventListenerBagOperationPage([this, inScene](const HeroSelection& selection) {
                reports.push_back("selection " + ids(selection));
                inSceneWhenCalled = inScene();
            });
            break;
        case kBagOperationTypeEquipmentRefine:
        case kBagOperationTypeTreasureRefine:
            page.addEventListenerBagOperationPage([this, inScene](const EquipmentSelection& selection) {
                reports.push_back("selection " + ids(selection));
                inSceneWhenCalled = inScene();
            });
            break;
        // The kinds that hand over one piece come here: wearing, strengthening and the treasure
        // forge.
        default:
            page.addEventListenerBagOperationPage([this, inScene](const EquipmentRecord& record) {
                reports.push_back("record " + std::to_string(idOf(record)));
                inSceneWhenCalled = inScene();
            });
            break;
        }
    }

    // May be called with no picker open: the scene is touched only if the page is found, and
    // resetting an empty pointer does nothing. The reports and tips go too, so they have to be
    // checked before the next open().
    void close() {
        if (engine::Node* page = bed.find("kTagBagOperationPage")) {
            bed.scene()->removeChild(*page);
        }
        picker.reset();
        reports.clear();
        bed.clearTips();
    }

    bool pickerOpen() const { return bed.find("kTagBagOperationPage") != nullptr; }

    // The page holds either a partner list or an equipment list. Which one exists decides the path
    // here, the row layout in rowPath() and the control names in controls().
    std::string list() const { return picker->heroBag() != nullptr ? "kTagHeroBag" : "kTagEquipmentBag"; }

    // The ids of the first page, in order.
    std::vector<InstanceId> listed() const {
        // Asks the list for its content instead of reading widgets, so the ids come back even for
        // rows scrolled out of view. With neither list present the result is empty.
        std::vector<InstanceId> shown;
        if (clsHeroBag* bag = picker->heroBag()) {
            for (const OwnedHero& hero : bag->getPageContent()) {
                shown.push_back(hero.id);
            }
        } else if (clsEquipmentBag* pieces = picker->equipmentBag()) {
            for (const EquipmentKey& entry : pieces->getPageContent()) {
                shown.push_back(entryId(entry));
            }
        }
        return shown;
    }

    // Rows count from 0 here and from 1 in the widget names: row 0 of a partner list is
    // "btn_item1" with its controls under "pnl_card".
    std::string rowPath(std::size_t row) const {
        return kPage + list() + "/pnl_bag/slv_container/btn_item" + std::to_string(row + 1) +
               (picker->heroBag() != nullptr ? "/pnl_card/" : "/pnl_equipment/");
    }

    // The controls each listed row shows, joined by "+".
    std::vector<std::string> controls() const {
        // Gives one string per listed row, and an empty one for a row that shows none of the
        // names. Comparing whole strings makes a test fail on a control too many as well as on a
        // missing one.
        const auto& names = picker->heroBag() != nullptr ? kHeroControls : kEquipmentControls;
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < listed().size(); ++row) {
            std::string shown;
            for (const std::string& name : names) {
                if (bed.isShown(rowPath(row) + name)) {
                    shown += (shown.empty() ? "" : "+") + name;
                }
            }
            rows.push_back(shown);
        }
        return rows;
    }

    // Taps the control on the row that lists the record, then lets the picker close.
    void tapRow(InstanceId id, const std::string& control) {
        // Finds the row by id at the moment of the tap, so callers do not depend on positions. The
        // ASSERTs leave only this helper: the calling test goes on after a failure and may then
        // report follow-up errors.
        const std::vector<InstanceId> shown = listed();
        const auto row = std::find(shown.begin(), shown.end(), id);
        ASSERT_NE(row, shown.end()) << "the picker does not list " << id;
        // The view shows five rows: later ones are reached at the bottom.
        clsBag* bag =
            picker->heroBag() != nullptr ? static_cast<clsBag*>(picker->heroBag()) : picker->equipmentBag();
        // Rows 0 to 3 are reached from the top and everything from row 4 on from the bottom.
        // Scrolling on every call matters because an earlier tap may have left the list at the
        // other end.
        if (row - shown.begin() < 4) {
            bag->scrollview()->jumpToTop();
        } else {
            bag->scrollview()->jumpToBottom();
        }
        ASSERT_TRUE(bed.tap(rowPath(static_cast<std::size_t>(row - shown.begin())) + control))
            << bed.missing();
        // Gives a tap that makes a choice the time to play the picker's exit. A tap that only
        // ticks a box, or is refused, leaves the picker open.
        bed.advance(1);
    }

    void tapButton(const std::string& path) {
        ASSERT_TRUE(bed.tap(kPage + "pnl_root/" + path)) << bed.missing();
        bed.advance(1);
    }

    std::map<InstanceId, int> types;
    std::shared_ptr<clsBagOperationPage> picker;
    std::vector<std::string> reports;
    // Set by the listener at its latest call, so it says something only once `reports` has an
    // entry.
    bool inSceneWhenCalled = false;
};

// A partner with nothing but its id. That is enough for the ignore list and the preselection,
// where the tests expect the page to recognise records by id.
OwnedHero hero(InstanceId id) {
    return OwnedHero{.id = id};
}

TEST_F(BagOperationPageTest, EachKindListsOffersAndReportsByItsRule) {
    // Evolving and rebirth report the same event, which is taken from the enum. The line-up cases
    // spell out their numbers: 1 for joining or replacing, 2 for taking off.
    const std::string changed = "event " + std::to_string(static_cast<int>(HeroBagEvent::HeroChanged));
    struct Case {
        const char* what;
        BagOperationType kind;
        std::optional<int> treasuredType;
        std::function<void(clsBagOperationPage&)> configure;
        std::vector<InstanceId> listed;
        std::vector<std::string> controls;
        // The row whose control is tapped, or 0 for the confirm button.
        InstanceId tapped;
        std::string report;
    };
    const std::string join = "btn_shangzhen", replace = "btn_genghuan", leave = "btn_xiazhen";
    const std::string box = "chb_xuanze";
    // Each case opens a new picker on the same record, so the expected lists all follow from
    // SetUp(). The ids in `listed` are in display order, and `controls` has one entry for each of
    // them.
    const std::vector<Case> cases = {
        {"an empty position: the bench, each joins",
         kBagOperationTypeChangeHero,
         std::nullopt,
         {},
         {kC, kD, kE},
         {join, join, join},
         kC,
         "event 1 " + std::to_string(kC)},
        {"a held position: its partner first to take off, the bench to replace it",
         kBagOperationTypeChangeHero,
         std::nullopt,
         [](auto& p) { p.setTopItemID(kA); },
         {kA, kC, kD, kE},
         {leave, replace, replace, replace},
         kA,
         "event 2 " + std::to_string(kA)},
        {"the ignore list leaves bench partners out",
         kBagOperationTypeChangeHero,
         std::nullopt,
         [](auto& p) { p.setIgnoreData(std::vector{hero(kC)}); },
         {kD, kE},
         {join, join},
         kE,
         "event 1 " + std::to_string(kE)},
        {"evolving: everyone less the ignored lead, the tab's partner first",
         kBagOperationTypeEvolve,
         std::nullopt,
         [](auto& p) {
             // Two rules meet here: the ignored lead disappears, and kC moves from the bench to
             // the front. The others follow with the team members kA and kB before the bench
             // partners kD and kE, and all of them offer the same button.
             p.setTopItemID(kC);
             p.setIgnoreData(std::vector{hero(kLead)});
         },
         {kC, kA, kB, kD, kE},
         {replace, replace, replace, replace, replace},
         kB,
         changed + " " + std::to_string(kB)},
        {"rebirth: the bench above level 1, a team member on the tab not listed",
         kBagOperationTypeRebirth,
         std::nullopt,
         [](auto& p) { p.setTopItemID(kA); },
         {kC, kD},
         {replace, replace},
         kD,
         changed + " " + std::to_string(kD)},
        {"rebirth: a level-1 partner on the tab listed first",
         kBagOperationTypeRebirth,
         std::nullopt,
         [](auto& p) { p.setTopItemID(kE); },
         {kE, kC, kD},
         {replace, replace, replace},
         kE,
         changed + " " + std::to_string(kE)},
        {"wearing with a slot: that slot's pieces, worn ones too",
         kBagOperationTypeEquipmentWear,
         std::nullopt,
         [](auto& p) { p.setEquipSlot(VAR_EQUIP_WUQI); },
         {kWeapon, kSpareWeapon},
         {"btn_chuandai", "btn_chuandai"},
         kWeapon,
         "record " + std::to_string(kWeapon)},
        {"wearing an artefact: the artefacts",
         kBagOperationTypeEquipmentWear,
         kEquipmentBagItemsTypeTreasure,
         {},
         {kArtefact, kSpareArtefact},
         {"btn_chuandai", "btn_chuandai"},
         kSpareArtefact,
         "record " + std::to_string(kSpareArtefact)},
        {"wearing a mount: the mounts, worn ones too",
         kBagOperationTypeEquipmentWear,
         kEquipmentBagItemsTypeRide,
         {},
         {kMount},
         {"btn_chuandai"},
         kMount,
         "record " + std::to_string(kMount)},
        {"strengthening: all the equipment in the record's order",
         kBagOperationTypeEquipmentNormal,
         std::nullopt,
         {},
         {kWeapon, kHelmet, kSpareWeapon},
         {"btn_qianghua", "btn_qianghua", "btn_qianghua"},
         kHelmet,
         "record " + std::to_string(kHelmet)},
        {"the treasure forge: its treasure first, then the worn, then the unworn",
         kBagOperationTypeTreasureNormal,
         kEquipmentBagItemsTypeAllTreasure,
         [](auto& p) { p.setTopItemID(kSpareArtefact); },
         {kSpareArtefact, kMount, kArtefact},
         {"btn_lianqi", "btn_lianqi", "btn_lianqi"},
         kMount,
         "record " + std::to_string(kMount)},
        {"refining treasures: the unworn less the ignored",
         kBagOperationTypeTreasureRefine,
         std::nullopt,
         [](auto& p) {
             // The two artefacts are the only unworn treasures, as kA carries the mount. Ignoring
             // one and preselecting the other leaves a single row, and the confirm button hands it
             // over without a box being tapped.
             p.setSelectedData(std::vector<EquipmentRecord>{OwnedTreasure{.id = kSpareArtefact}});
             p.setIgnoreData(std::vector<EquipmentRecord>{OwnedTreasure{.id = kArtefact}});
         },
         {kSpareArtefact},
         {box},
         0,
         "selection " + std::to_string(kSpareArtefact)},
        {"refining equipment: the unworn, the preselected first; confirm hands over the preselection",
         kBagOperationTypeEquipmentRefine,
         std::nullopt,
         [](auto& p) { p.setSelectedData(std::vector<EquipmentRecord>{OwnedEquipment{.id = kSpareWeapon}}); },
         {kSpareWeapon, kHelmet},
         {box, box},
         0,
         "selection " + std::to_string(kSpareWeapon)},
        {"refining partners: a locked partner is neither listed nor handed over, even when preselected",
         kBagOperationTypeHeroRefine,
         std::nullopt,
         [](auto& p) {
             // kC is in both lists and the ignore list wins: it is neither shown nor reported. kE
             // stays preselected and so comes before kD although its level is 1 against 20.
             p.setSelectedData(std::vector{hero(kC), hero(kE)});
             p.setIgnoreData(std::vector{hero(kC)});
         },
         {kE, kD},
         {box, box},
         0,
         "selection " + std::to_string(kE)},
        {"refining treasures: an ignored preselection is not handed over either",
         kBagOperationTypeTreasureRefine,
         std::nullopt,
         [](auto& p) {
             // The only preselected record is also the ignored one, so the confirm hands over an
             // empty selection. The listener is still called, which gives "selection " and not an
             // empty `reports`.
             p.setSelectedData(std::vector<EquipmentRecord>{OwnedTreasure{.id = kArtefact}});
             p.setIgnoreData(std::vector<EquipmentRecord>{OwnedTreasure{.id = kArtefact}});
         },
         {kSpareArtefact},
         {box},
         0,
         "selection "},
        {"refining partners without a preselection hands over nothing",
         kBagOperationTypeHeroRefine,
         std::nullopt,
         {},
         {kC, kD, kE},
         {box, box, box},
         0,
         "selection "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.kind, c.treasuredType, c.configure);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(controls(), c.controls);
        // A row tap ends the single-choice kinds, while the refine kinds collect ticks until they
        // are confirmed. The visible button follows from this: "btn_sure" for the refine kinds,
        // "btn_queding" for the others.
        const bool multi = c.tapped == 0;
        EXPECT_EQ(bed.isShown(kPage + "pnl_root/btn_queding"), !multi);
        EXPECT_EQ(bed.isShown(kPage + "pnl_root/btn_sure"), multi);
        // Of the kinds that list partners, only the line-up change and the refining carry this
        // title picture; evolving and rebirth do not.
        EXPECT_EQ(bed.isShown(kPage + "pnl_root/img_biaoti/img_huoban"),
                  c.kind == kBagOperationTypeChangeHero || c.kind == kBagOperationTypeHeroRefine);
        EXPECT_EQ(bed.z(kPage + list()), clsBagOperationPage::kBagZOrder);
        EXPECT_TRUE(bed.tips().empty());
        if (multi) {
            tapButton("btn_sure");
        } else {
            // Looks the control up at the tapped id's place in the expected list: kE in {kD, kE}
            // is index 1 and takes the second control. The tapped id must therefore be in the
            // case's own list, or the index would run past the end of `controls`.
            tapRow(c.tapped,
                   c.controls[std::find(c.listed.begin(), c.listed.end(), c.tapped) - c.listed.begin()]);
        }
        // Compares the whole vector, so a second call of the listener fails the test as surely as
        // a wrong one.
        EXPECT_EQ(reports, std::vector{c.report});
        EXPECT_TRUE(inSceneWhenCalled) << "the listener came after the picker had gone";
        EXPECT_FALSE(pickerOpen());
    }
}

TEST_F(BagOperationPageTest, ALineupChangeRefusesASecondPartnerOfAFamilyInTheTeam) {
    // `top` is the partner holding the position being changed, 0 for an empty position. The family
    // is checked against the team without that partner: with kA leaving, kD has no kin left in it,
    // but with kB leaving, kA remains and kD is refused.
    struct Case {
        const char* what;
        InstanceId top;
        InstanceId tapped;
        std::string control;
        bool refused;
    };
    // kD shares kA's family.
    const Case cases[] = {
        {"replacing the family's only member by its kin", kA, kD, "btn_genghuan", false},
        {"replacing another member by kin of a member", kB, kD, "btn_genghuan", true},
        {"joining with kin of a member", 0, kD, "btn_shangzhen", true},
        {"joining with a partner of a new family", 0, kC, "btn_shangzhen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(kBagOperationTypeChangeHero, std::nullopt, [&](auto& p) { p.setTopItemID(c.top); });
        tapRow(c.tapped, c.control);
        if (c.refused) {
            // A refusal has three sides: the listener hears nothing, exactly one tip appears, and
            // the picker stays open for another choice.
            EXPECT_EQ(reports, std::vector<std::string>{});
            ASSERT_EQ(bed.tips().size(), 1U);
            EXPECT_EQ(bed.tips().front().id, clsBagOperationPage::kTipSameFamily);
            EXPECT_TRUE(pickerOpen());
        } else {
            EXPECT_EQ(reports.size(), 1U);
            EXPECT_TRUE(bed.tips().empty());
            EXPECT_FALSE(pickerOpen());
        }
    }
}

TEST_F(BagOperationPageTest, ClosingWithoutAPickCallsNobody) {
    // The title's close button and the "btn_queding" of a single-choice kind are both ways out
    // without a pick. The latter confirms nothing, since the choice there is made on a row.
    struct Case {
        BagOperationType kind;
        std::string button;
    };
    const Case cases[] = {
        {kBagOperationTypeChangeHero, "img_biaoti/btn_guanbi"},
        {kBagOperationTypeEquipmentWear, "btn_queding"},
        {kBagOperationTypeHeroRefine, "img_biaoti/btn_guanbi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The same equipment preselection goes to all the kinds, the partner kinds included.
        // Leaving must not hand it over, even though confirming a refine kind would.
        open(c.kind, std::nullopt,
             [](auto& p) { p.setSelectedData(std::vector<EquipmentRecord>{OwnedEquipment{.id = kHelmet}}); });
        tapButton(c.button);
        EXPECT_EQ(reports, std::vector<std::string>{});
        EXPECT_FALSE(pickerOpen());
    }
}

TEST_F(BagOperationPageTest, APickerServesOneChoiceThoughTappedAgainDuringItsExit) {
    struct Case {
        BagOperationType kind;
        std::string first, second, report;
    };
    // Written out here instead of using rowPath(), which needs an open picker, while the table is
    // filled before the first open(). Row 1 is kC and row 2 is kD, the order in which the bench is
    // listed.
    const std::string row = "kTagHeroBag/pnl_bag/slv_container/btn_item";
    const Case cases[] = {
        {kBagOperationTypeHeroRefine, "pnl_root/btn_sure", "pnl_root/btn_sure", "selection "},
        {kBagOperationTypeChangeHero, row + "1/pnl_card/btn_shangzhen", row + "2/pnl_card/btn_shangzhen",
         "event 1 " + std::to_string(kC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(c.kind);
        ASSERT_TRUE(bed.tap(kPage + c.first)) << bed.missing();
        // Long enough for the exit to have begun and too short for it to end. The check that
        // follows proves the page is still there, as the second tap would otherwise meet no widget
        // and show nothing.
        bed.advance(0.2);
        ASSERT_TRUE(pickerOpen()) << "the picker is gone before its exit has played";
        ASSERT_TRUE(bed.tap(kPage + c.second)) << bed.missing();
        bed.advance(1);
        // One report, that of the first tap, although both taps reached their button.
        EXPECT_EQ(reports, std::vector{c.report});
    }
}

TEST_F(BagOperationPageTest, TheRefineKindsStopAtTheirCapAndConfirmTheBoxesTicked) {
    struct Case {
        BagOperationType kind;
        std::size_t cap;
        // The first spare of the kind's records.
        InstanceId firstSpare;
    };
    const Case cases[] = {
        {kBagOperationTypeEquipmentRefine, clsEquipmentBag::kSelectCap, 201},
        {kBagOperationTypeHeroRefine, clsHeroBag::kMaxSelected, 101},
        {kBagOperationTypeTreasureRefine, clsEquipmentBag::kTreasureSelectCap, 301},
    };
    // Gives each kind seven spares to preselect from, so a cap of up to seven can be filled with
    // them. The fixed unworn records help the list to exceed the cap, which the test needs for a
    // row that is not ticked.
    pushRecord(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<InstanceId> chosen;
        // Fills the selection exactly to the cap with consecutive spares: a cap of 3 for equipment
        // would give 201, 202 and 203.
        for (std::size_t i = 0; i < c.cap; ++i) {
            chosen.push_back(c.firstSpare + static_cast<InstanceId>(i));
        }
        open(c.kind, std::nullopt, [&](clsBagOperationPage& p) {
            // Both lists are built from the same ids and only the one matching the kind is passed
            // on, because partners and equipment go through different overloads of
            // setSelectedData().
            std::vector<OwnedHero> heroes;
            std::vector<EquipmentRecord> records;
            for (const InstanceId id : chosen) {
                heroes.push_back(hero(id));
                // The first arm names the variant explicitly so that the plain treasure of the
                // other arm can convert to it.
                records.push_back(c.kind == kBagOperationTypeEquipmentRefine
                                      ? EquipmentRecord(OwnedEquipment{.id = id})
                                      : OwnedTreasure{.id = id});
            }
            if (c.kind == kBagOperationTypeHeroRefine) {
                p.setSelectedData(heroes);
            } else {
                p.setSelectedData(records);
            }
        });
        const std::vector<InstanceId> shown = listed();
        ASSERT_GT(shown.size(), c.cap);
        ASSERT_EQ(std::vector(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(c.cap)), chosen)
            << "the preselected are not listed first";
        // With the preselected rows filling places 0 to cap - 1, the row at index cap is the first
        // one whose box is off.
        const InstanceId extra = shown[c.cap];

        // One tick above the cap: the box is refused with a tip whose single argument is the cap
        // itself. The confirm at the end shows that the refused tap added nothing.
        tapRow(extra, "chb_xuanze");
        ASSERT_EQ(bed.tips().size(), 1U);
        EXPECT_EQ(bed.tips().front().id, 20112);
        ASSERT_EQ(bed.tips().front().args.size(), 1U);
        EXPECT_EQ(std::get<std::int64_t>(bed.tips().front().args[0].value()),
                  static_cast<std::int64_t>(c.cap));

        // One box off, the refused one on: the confirm hands over the boxes now ticked.
        tapRow(chosen.front(), "chb_xuanze");
        tapRow(extra, "chb_xuanze");
        // Unticking the first frees one place, which the extra record takes at the end. With 201,
        // 202 and 203 chosen, the confirm hands over 202, 203 and then the extra one.
        std::vector<InstanceId> expected(chosen.begin() + 1, chosen.end());
        // In the order of picking: the preselection as given, then the box ticked last.
        expected.push_back(extra);
        std::string line = "selection ";
        for (const InstanceId id : expected) {
            // Comparing with the last id to leave out the final comma works because no id occurs
            // twice.
            line += std::to_string(id) + (id == expected.back() ? "" : ",");
        }
        tapButton("btn_sure");
        EXPECT_EQ(reports, std::vector{line});
    }
}

TEST_F(BagOperationPageTest, TheSelectionKeepsTheOrderOfPicking) {
    // A selection kept in a map sorted by id would pass with picks in rising order, so the ticks
    // run against it: partners are ticked 16, 14, 15 and must be reported as "selection 16,14,15",
    // not "14,15,16".
    struct Case {
        BagOperationType kind;
        std::vector<InstanceId> ticked;
    };
    // Against the order of the ids and of the list.
    const Case cases[] = {
        {kBagOperationTypeHeroRefine, {kE, kC, kD}},
        {kBagOperationTypeTreasureRefine, {kSpareArtefact, kArtefact}},
        {kBagOperationTypeEquipmentRefine, {kSpareWeapon, kHelmet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(c.kind);
        std::string line = "selection ";
        for (const InstanceId id : c.ticked) {
            // Each tap looks the row up again by id, and the picker stays open between ticks, so
            // the ticks add up until the confirm.
            tapRow(id, "chb_xuanze");
            line += std::to_string(id) + (id == c.ticked.back() ? "" : ",");
        }
        tapButton("btn_sure");
        EXPECT_EQ(reports, std::vector{line});
    }
}

TEST_F(BagOperationPageTest, NothingToListShowsItsTipAndThePickerStays) {
    // The bench joins the team.
    pushHeroes([&](HeroBagMsg& bag) {
        // The same ids arrive with positions 4 to 6, which moves the three partners into the team.
        // kA is not in this push and is still listed below, so the push updates partners by id and
        // does not replace the whole record.
        addHero(bag, kC, types[kC], 4, 30);
        addHero(bag, kD, types[kD], 5, 20);
        addHero(bag, kE, types[kE], 6, 1);
    });
    open(kBagOperationTypeChangeHero);
    EXPECT_EQ(listed(), std::vector<InstanceId>{});
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, clsBagOperationPage::kTipNothingToList);
    EXPECT_TRUE(pickerOpen());

    // The partner on the position counts as a row of its own: with an empty bench the list still
    // holds kA, who can be taken off, and so no tip appears. open() has cleared the tip of the
    // first picker.
    open(kBagOperationTypeChangeHero, std::nullopt, [](auto& p) { p.setTopItemID(kA); });
    EXPECT_EQ(listed(), std::vector<InstanceId>{kA});
    EXPECT_TRUE(bed.tips().empty());
}

} // namespace
