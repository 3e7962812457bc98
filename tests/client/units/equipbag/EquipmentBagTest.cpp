// The equipment list over pieces of the built tables: what each show type lists, the sorts
// with their ties, the select box's cap, and rows whose piece a push took away.

#include "client/units/equipbag/EquipmentBag.h"

#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CheckBox.h"
#include "support/client/ClientBed.h"

#include <gtest/gtest.h>

#include <playerinfo.pb.h>

namespace {

constexpr engine::Size kView{620, 800};
// The rows the view shows at its top.
constexpr int kRowsInView = 5;

// Two equipment rows of different slots and qualities.
struct Rows {
    // Both point into g_equipDataConfig, and high stays null if no row fits.
    const EquipmentRow* low = nullptr;
    const EquipmentRow* high = nullptr;
};

// low is the first row of the lowest quality, as the comparison is strict. high is the last row of
// better quality in another slot, as later matches overwrite earlier ones. It needs low settled,
// hence the second loop.
Rows twoRows() {
    Rows rows;
    for (const EquipmentRow& row : g_equipDataConfig) {
        if (rows.low == nullptr || row.quality < rows.low->quality) {
            rows.low = &row;
        }
    }
    for (const EquipmentRow& row : g_equipDataConfig) {
        if (row.quality > rows.low->quality && row.slot != rows.low->slot) {
            rows.high = &row;
        }
    }
    return rows;
}

class EquipmentBagTest : public test::ClientTest {
protected:
    void SetUp() override {
        bed.startProgram();
        resetUser();
        rows = twoRows();
        // A fatal failure here keeps the test bodies from running, and they dereference rows.high.
        ASSERT_NE(rows.high, nullptr);
        auto scene = std::make_shared<engine::Scene>();
        bag = clsEquipmentBag::create(kView);
        scene->addChild(bag, 0, 77);
        bed.run(scene);
    }
    // g_User is global, so its pieces would otherwise reach the next test.
    void TearDown() override { resetUser(); }

    // Pieces in this array order.
    void own(std::initializer_list<OwnedEquipment> pieces) {
        // The pointers are taken in a second pass, once all pieces are stored, so that no later
        // insert can move what they point at. Only the array is cleared: pieces of an earlier call
        // with other ids stay in the map but are not in the array.
        for (const OwnedEquipment& piece : pieces) {
            g_User.equipments[piece.id] = piece;
        }
        g_User.equipmentsArray.clear();
        for (const OwnedEquipment& piece : pieces) {
            g_User.equipmentsArray.push_back(&g_User.equipments[piece.id]);
        }
    }

    // Setting the page makes the bag fill its rows again from the player's array, so this both
    // refreshes the list and reads page 1 of it.
    std::vector<InstanceId> listed() {
        bag->setPage(1);
        bed.advance(1); // the rows' entry
        std::vector<InstanceId> ids;
        for (const EquipmentKey& entry : bag->getPageContent()) {
            ids.push_back(entryId(entry));
        }
        return ids;
    }

    Rows rows;
    std::shared_ptr<clsEquipmentBag> bag;
};

TEST_F(EquipmentBagTest, EachShowTypeListsByItsRuleInTheArraysOrder) {
    // 1 worn (low slot), 2 and 3 unworn (high slot), 4 unworn (low slot); 3 is ignored.
    own({{1, rows.low->id, 5, 9},
         {2, rows.high->id, 1, 0},
         {3, rows.high->id, 1, 0},
         {4, rows.low->id, 2, 0}});
    struct Case {
        int showType;
        std::optional<int> slot;
        InstanceId top;
        std::vector<InstanceId> listed;
        // The one control of the four that row 1 must show, or null when the list is empty.
        const char* control;
    };
    // Wearing filters by slot only if one is set, and does not heed the ignored piece. Refining
    // leaves out worn and ignored pieces, except the top one: with top 1 the worn piece 1 is
    // listed, with top 3 the ignored piece 3 is. Show type 7 has no rule and lists nothing.
    const Case cases[] = {
        {kEquipmentBagShowTypeEquipIntensify, std::nullopt, 0, {1, 2, 3, 4}, "btn_qianghua"},
        {kEquipmentBagShowTypeWear, rows.high->slot, 0, {2, 3}, "btn_chuandai"},
        {kEquipmentBagShowTypeWear, std::nullopt, 0, {1, 2, 3, 4}, "btn_chuandai"},
        {kEquipmentBagShowTypeRefine, std::nullopt, 1, {1, 2, 4}, "chb_xuanze"},
        {kEquipmentBagShowTypeRefine, std::nullopt, 3, {2, 3, 4}, "chb_xuanze"},
        {kEquipmentBagShowTypeTreasureIntensify, std::nullopt, 0, {1, 2, 3, 4}, "btn_lianqi"},
        {7, std::nullopt, 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        bag->setEquipSlot(c.slot);
        bag->setIgnoreData({OwnedEquipment{3, rows.high->id, 1, 0}});
        bag->setSortType(kEquipmentBagSortTypeEquipBag, c.top);
        // setSortType reorders the player's array in place, so the given order is restored after
        // it and before the list is filled.
        own({{1, rows.low->id, 5, 9},
             {2, rows.high->id, 1, 0},
             {3, rows.high->id, 1, 0},
             {4, rows.low->id, 2, 0}});
        bag->setShowType(c.showType, true);
        EXPECT_EQ(listed(), c.listed) << "show type " << c.showType;
        for (const char* control : {"btn_qianghua", "btn_chuandai", "chb_xuanze", "btn_lianqi"}) {
            const bool shown =
                bed.isShown("77/pnl_bag/slv_container/btn_item1/pnl_equipment/" + std::string(control));
            EXPECT_EQ(shown, c.control != nullptr && std::string(control) == c.control)
                << "show type " << c.showType << " " << control;
        }
    }
}

TEST_F(EquipmentBagTest, SortsAreStrictAndEqualPiecesKeepTheirInstanceOrder) {
    const int low = rows.low->id;
    const int high = rows.high->id;
    struct Case {
        int sortType;
        InstanceId top;
        std::vector<OwnedEquipment> selected;
        std::vector<InstanceId> order;
    };
    // In the first case pieces 3 and 6 tie at high quality and level 3, then comes 5 at level 1,
    // then 1 and 2 at low quality and level 2, and 4 last. In the third, piece 2 is selected with
    // level 1 but owned at level 2 and still moves up, so the level does not decide the match.
    const Case cases[] = {
        // The top piece first, then quality and level descending, ties by id.
        {kEquipmentBagSortTypeEquipBag, 0, {}, {3, 6, 5, 1, 2, 4}},
        {kEquipmentBagSortTypeEquipBag, 4, {}, {4, 3, 6, 5, 1, 2}},
        // Selected first; within both groups quality and level descending, ties by id.
        {kEquipmentBagSortTypeEquipSelected, 0, {{2, low, 1, 0}, {5, high, 1, 0}}, {5, 2, 3, 6, 1, 4}},
        // Selected first; quality ascending, then type ascending, ties by id.
        {kEquipmentBagSortTypeTreasureSelected, 0, {{6, high, 3, 0}}, {6, 1, 2, 4, 3, 5}},
    };
    for (const Case& c : cases) {
        // Handed over by falling id, so ties left in their incoming order would come out reversed.
        own({{6, high, 3, 0},
             {5, high, 1, 0},
             {4, low, 1, 0},
             {3, high, 3, 0},
             {2, low, 2, 0},
             {1, low, 2, 0}});
        std::vector<EquipmentRecord> selected(c.selected.begin(), c.selected.end());
        bag->setSelectedData(selected);
        bag->setShowType(kEquipmentBagShowTypeEquipIntensify, true);
        // Comes after the selection is set, because the selected sorts read it.
        bag->setSortType(c.sortType, c.top);
        std::vector<InstanceId> order;
        // The order is read from the player's array itself and not from the bag's page.
        for (const OwnedEquipment* piece : g_User.equipmentsArray) {
            order.push_back(piece->id);
        }
        EXPECT_EQ(order, c.order) << "sort " << c.sortType;
    }
}

TEST_F(EquipmentBagTest, TheSelectBoxRefusesPastItsCapWithTheCapInTheTip) {
    struct Case {
        int sortType;
        int cap;
    };
    for (const Case c :
         {Case{kEquipmentBagSortTypeTreasureSelected, 5}, Case{kEquipmentBagSortTypeEquipSelected, 6}}) {
        std::vector<OwnedEquipment> pieces;
        // Eight pieces leave at least one row beyond either cap.
        for (InstanceId id = 1; id <= 8; ++id) {
            g_User.equipments[id] = {id, rows.low->id, 1, 0};
        }
        g_User.equipmentsArray.clear();
        for (auto& [id, piece] : g_User.equipments) {
            g_User.equipmentsArray.push_back(&piece);
        }
        std::vector<std::size_t> reported;
        // The listener refers to this round's vector, so it is replaced in each round before a box
        // is tapped. std::get throws if a report carries a single record instead of a selection.
        bag->addEventListenerHeroBag([&](const std::variant<EquipmentRecord, EquipmentSelection>& what) {
            reported.push_back(std::get<EquipmentSelection>(what).size());
        });
        bag->setSelectedData({});
        bag->setShowType(kEquipmentBagShowTypeRefine, true);
        bag->setSortType(c.sortType);
        bag->setPage(1);
        bed.advance(1); // the rows' entry
        // Drops the tip of the round before, so the count of one below belongs to this cap.
        bed.clearTips();
        // Goes one row past the cap: with a cap of 5, rows 1 to 5 are selected and the tap on row
        // 6 is refused.
        for (int row = 1; row <= c.cap + 1; ++row) {
            if (row == kRowsInView + 1) {
                bag->scrollview()->jumpToBottom(); // the later rows lie below the view
            }
            bed.advance(0.5);
            ASSERT_TRUE(bed.tap("77/pnl_bag/slv_container/btn_item" + std::to_string(row) +
                                "/pnl_equipment/chb_xuanze"));
        }
        EXPECT_EQ(bag->selectInfo().size(), static_cast<std::size_t>(c.cap));
        // The refused tap must not be reported, so there are as many reports as selected pieces.
        EXPECT_EQ(reported.size(), static_cast<std::size_t>(c.cap));
        ASSERT_EQ(bed.tips().size(), 1u) << "sort " << c.sortType;
        EXPECT_EQ(bed.tips()[0].id, clsEquipmentBag::kTipSelectCap);
        const auto* last = dynamic_cast<ui::CheckBox*>(bed.find(
            "77/pnl_bag/slv_container/btn_item" + std::to_string(c.cap + 1) + "/pnl_equipment/chb_xuanze"));
        ASSERT_NE(last, nullptr);
        // The tapped box has to go back to unchecked, or it would show a selection that selectInfo
        // does not hold.
        EXPECT_FALSE(last->isSelected());
    }
}

TEST_F(EquipmentBagTest, TheBoxOfAPieceAPushTookAwaySelectsNothing) {
    own({{1, rows.low->id, 1, 0}, {2, rows.high->id, 1, 0}, {3, rows.low->id, 1, 0}});
    std::vector<std::size_t> reported;
    bag->addEventListenerHeroBag([&](const std::variant<EquipmentRecord, EquipmentSelection>& what) {
        reported.push_back(std::get<EquipmentSelection>(what).size());
    });
    bag->setShowType(kEquipmentBagShowTypeRefine, true);
    ASSERT_EQ(listed(), (std::vector<InstanceId>{1, 2, 3}));
    // Piece 2 is spent elsewhere while the list still shows it.
    EquipBagMsg push;
    // The push changes only the player's record. The bag is not refilled, so row 2 still stands
    // for the removed piece when its box is tapped.
    push.add_delete_(2);
    g_User.updateEquipBag(push);
    ASSERT_FALSE(g_User.equipments.contains(2));

    const std::string row2 = "77/pnl_bag/slv_container/btn_item2/pnl_equipment";
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap(row2 + "/chb_xuanze"));
    EXPECT_TRUE(bag->selectInfo().empty()) << "selected a piece the player no longer owns";
    EXPECT_TRUE(reported.empty());
    const auto* box = dynamic_cast<ui::CheckBox*>(bed.find(row2 + "/chb_xuanze"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());

    // The next fill lists what the player holds: row 2 is piece 3 now, and its box selects it.
    EXPECT_EQ(listed(), (std::vector<InstanceId>{1, 3}));
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap(row2 + "/chb_xuanze"));
    EXPECT_EQ(bag->selectInfo().size(), 1U);
    EXPECT_TRUE(bag->selectInfo().contains(3));
}

} // namespace
