// The item list's rows: fragments against what they make, the use button's reminder dot, and
// a stack the tables do not know.

#include "ItemBagFixture.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/config/GameData.h"

namespace {

using test::ItemBagTest;

// A hero fragment whose hero needs more than one.
const ItemRow& heroFragment() {
    for (const ItemRow& row : g_itemDataConfig) {
        // Looked up before the category is known. For a row of another category the result is not
        // used.
        const HeroRow* hero = g_heroConfig.find(static_cast<int>(row.value));
        // A count above 1 makes need - 1 at least 1, so the incomplete case still owns a real
        // stack.
        if (row.category == static_cast<int>(Enum_ItemCategory::Hero_Fragment) && hero != nullptr &&
            hero->fragmentCount > 1) {
            return row;
        }
    }
    // A reference cannot stand for "none", so a table without such a row ends the test with an
    // exception.
    throw std::runtime_error("no hero fragment");
}

const ItemRow& treasureFragment() {
    for (const ItemRow& row : g_itemDataConfig) {
        if (row.category == static_cast<int>(Enum_ItemCategory::Treasure_Fragment)) {
            return row;
        }
    }
    throw std::runtime_error("no treasure fragment");
}

TEST_F(ItemBagTest, FragmentsOfferTheCombineButtonOnlyWhenComplete) {
    const ItemRow& hero = heroFragment();
    const HeroRow* made = g_heroConfig.find(static_cast<int>(hero.value));
    ASSERT_NE(made, nullptr);
    const int need = made->fragmentCount;
    struct Case {
        int showType;
        int type;
        int count;
        std::string countText;
        bool combine;
        bool notEnough;
    };
    // Hero fragments show held and needed: with a need of 10, "10/10" offers the button and "9/10"
    // the not-enough image. Treasure fragments show the bare count and neither of the two.
    const Case cases[] = {
        {kItemBagShowTypeHeroChip, hero.id, need, std::to_string(need) + "/" + std::to_string(need), true,
         false},
        {kItemBagShowTypeHeroChip, hero.id, need - 1, std::to_string(need - 1) + "/" + std::to_string(need),
         false, true},
        {kItemBagShowTypeTreasureChip, treasureFragment().id, 3, "3", false, false},
    };
    for (const Case& c : cases) {
        own(c.showType, {{1, c.type, c.count}});
        EXPECT_EQ(bed.isShown(rowPath(1, "btn_hecheng")), c.combine) << c.countText;
        EXPECT_EQ(bed.isShown(rowPath(1, "img_notenough")), c.notEnough) << c.countText;
        EXPECT_EQ(bed.text(rowPath(1, "img_count/lbf_count")), c.countText);
        EXPECT_FALSE(bed.isShown(rowPath(1, "lbt_describe")));
        EXPECT_FALSE(bed.isShown(rowPath(1, "btn_use")));
    }
}

TEST_F(ItemBagTest, AChestAsksForUseOnlyWhileItsKeyIsHeldAndPotionsNever) {
    struct Case {
        std::vector<OwnedItem> stacks;
        bool dot;
    };
    const int other = test::usableItem();
    // The chest 5311 gets its dot only when 5301 is held as well. It comes first in the stacks
    // because the checks look at row 1. 5101 and 5107 get none, while the ordinary usable item
    // gets one by itself.
    const Case cases[] = {
        {{{1, 5311, 1}}, false}, {{{1, 5311, 1}, {2, 5301, 1}}, true},
        {{{1, 5101, 1}}, false}, {{{1, 5107, 1}}, false},
        {{{1, other, 1}}, true},
    };
    for (const Case& c : cases) {
        own(kItemBagShowTypeNormal, c.stacks);
        engine::Node* use = bed.find(rowPath(1, "btn_use"));
        ASSERT_NE(use, nullptr);
        // The button is there in each case. Only the child with the reminder tag tells whether it
        // asks for use.
        EXPECT_EQ(use->childByTag(kRemindImgTag) != nullptr, c.dot) << "item " << c.stacks[0].type;
        EXPECT_TRUE(bed.isShown(rowPath(1, "lbt_describe")));
    }
}

TEST_F(ItemBagTest, AFragmentWithoutATableRowShowsNothingOfTheRowsEarlierEntry) {
    const ItemRow& hero = heroFragment();
    constexpr int kUnknownType = 987654;
    ASSERT_EQ(g_itemDataConfig.find(kUnknownType), nullptr);
    own(kItemBagShowTypeHeroChip, {{1, hero.id, 1}});
    // The first fill must really have put a name and a picture in the row, or finding them empty
    // later would prove nothing.
    ASSERT_NE(bed.text(rowPath(1, "img_nameBack/lbf_name")).value_or(""), "");
    engine::Node* icon = bed.find(rowPath(1, "pnl_icon"));
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->children().empty());

    // Fills the same row again, so icon, fetched before, still points at the panel being checked.
    own(kItemBagShowTypeHeroChip, {{2, kUnknownType, 1}});
    // bed.text gives an optional, so this asks for a label that exists and is empty, not for a
    // missing one.
    EXPECT_EQ(bed.text(rowPath(1, "img_nameBack/lbf_name")), "");
    EXPECT_TRUE(icon->children().empty()) << "the earlier fragment's picture stayed";
    for (const char* control : {"img_count", "img_notenough", "btn_hecheng", "btn_use"}) {
        EXPECT_FALSE(bed.isShown(rowPath(1, control))) << control;
    }
}

} // namespace
