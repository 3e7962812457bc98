// The sorted lists of the bags, built from rows of the built tables.

#include "UserFixture.h"
#include "common/logic/config/GameData.h"

#include <algorithm>

namespace {

using test::addStack;
using test::itemWhere;
using test::UserTest;

// A type id without a row in the tables. The expected log lines below spell it out, so they must
// change along with it.
constexpr int kNoRow = 999999;

// Reduces a sorted list to its ids in the same order, so one comparison checks both which entries
// are in it and how they are sorted.
template <class Entry>
std::vector<InstanceId> ids(const std::vector<const Entry*>& list) {
    std::vector<InstanceId> out;
    for (const Entry* entry : list) {
        out.push_back(entry->id);
    }
    return out;
}

bool usable(const ItemRow& row) {
    return (row.flags & VAR_MASK_CANUSE) != 0;
}

TEST_F(UserTest, UsableItemsComeFirstThenByItemIdAndRowlessStacksAreLeftOut) {
    // Takes the usable item with the highest id. Sorted by id alone it would come after the two
    // others, so only its being usable can put it first.
    const ItemRow* last = nullptr;
    for (const ItemRow& row : g_itemDataConfig) {
        if (usable(row) && (last == nullptr || row.id > last->id)) {
            last = &row;
        }
    }
    ASSERT_NE(last, nullptr);
    const int usableType = last->id;
    // Both items are not usable and have ids below the usable one, with low strictly below high.
    const int low = itemWhere([&](const ItemRow& row) { return !usable(row) && row.id < usableType; }).id;
    const int high =
        itemWhere([&](const ItemRow& row) { return !usable(row) && row.id > low && row.id < usableType; }).id;

    asynInfo message;
    ItemBagMsg& bag = *message.mutable_iteminfo();
    addStack(bag, 1, high);
    addStack(bag, 2, usableType);
    addStack(bag, 3, low);
    addStack(bag, 4, low);
    addStack(bag, 5, kNoRow);
    push(message);

    // Stack 2 is usable and leads. Stacks 3 and 4 hold the same item and go by instance id, and 1
    // has the higher item id. Stack 5 has no row and is missing here.
    EXPECT_EQ(ids(g_User.itemsArray), (std::vector<InstanceId>{2, 3, 4, 1}));
    // The rowless stack is left out of the sorted list only; the record still holds all five.
    EXPECT_EQ(g_User.items.size(), 5u);
    EXPECT_TRUE(log.contains("item 999999 (instance 5) has no row"));
}

// A stack is complete when it holds as many fragments as its hero needs. Complete stacks come
// before all others, whatever their quality.
TEST_F(UserTest, HeroFragmentsSortCompleteStacksByQualityAndTheOthersByQualityThenCount) {
    // Hero fragments whose heroes need more than two, of the lowest and the highest quality.
    const ItemRow* lower = nullptr;
    const ItemRow* higher = nullptr;
    int lowerCount = 0;
    int higherCount = 0;
    int lowerQuality = 0;
    int higherQuality = 0;
    for (const ItemRow& row : g_itemDataConfig) {
        // The value of a fragment's row is the id of its hero, whose row gives the quality and the
        // number of fragments needed.
        const HeroRow* hero = g_heroConfig.find(static_cast<int>(row.value));
        // Heroes that need two fragments or fewer are skipped, because the stacks of 1 and 2 below
        // have to stay incomplete.
        if (row.category != static_cast<int>(Enum_ItemCategory::Hero_Fragment) || hero == nullptr ||
            hero->fragmentCount <= 2) {
            continue;
        }
        if (lower == nullptr || hero->quality < lowerQuality) {
            lower = &row;
            lowerCount = hero->fragmentCount;
            lowerQuality = hero->quality;
        }
        if (higher == nullptr || hero->quality > higherQuality) {
            higher = &row;
            higherCount = hero->fragmentCount;
            higherQuality = hero->quality;
        }
    }
    // With equal qualities the expected order would not show whether quality or count decides.
    ASSERT_TRUE(lower != nullptr && higher != nullptr && higherQuality > lowerQuality && lowerQuality > 0);

    asynInfo message;
    ItemBagMsg& bag = *message.mutable_herofragmentinfo();
    addStack(bag, 1, lower->id, lowerCount + 10); // complete, more fragments than 3
    addStack(bag, 2, higher->id, 1);
    addStack(bag, 3, higher->id, higherCount); // complete
    addStack(bag, 4, lower->id, 1);
    addStack(bag, 5, lower->id, 2);
    addStack(bag, 6, kNoRow, 50);
    push(message);

    // Of the complete stacks, 3 beats 1 by quality. Of the incomplete ones, 2 has the higher
    // quality with a single fragment, then 5 with two comes before 4 with one. Stack 6 has no row
    // and is last despite its 50.
    EXPECT_EQ(ids(g_User.heroChipsArray), (std::vector<InstanceId>{3, 1, 2, 5, 4, 6}));
}

TEST_F(UserTest, EquipmentSortsByWearerThenQualityThenLevelAndRowlessPiecesSortLast) {
    const EquipmentRow* best = nullptr;
    const EquipmentRow* worst = nullptr;
    for (const EquipmentRow& row : g_equipDataConfig) {
        // The strict comparisons keep the first row found at each extreme.
        best = best == nullptr || row.quality > best->quality ? &row : best;
        worst = worst == nullptr || row.quality < worst->quality ? &row : worst;
    }
    ASSERT_TRUE(best != nullptr && best->quality > worst->quality);

    asynInfo message;
    EquipBagMsg& bag = *message.mutable_equipinfo();
    // A heroID of 0 means that nobody wears the piece.
    const auto piece = [&](InstanceId id, int type, int lev, InstanceId heroID) {
        EquipMsg& entry = *bag.add_items();
        entry.set_id(id);
        entry.set_type(type);
        entry.set_lev(lev);
        entry.set_heroid(heroID);
    };
    piece(1, best->id, 1, 0);
    piece(2, worst->id, 1, 7);
    piece(3, worst->id, 5, 0);
    piece(4, worst->id, 9, 0);
    piece(5, kNoRow, 50, 0);
    piece(6, worst->id, 9, 0);
    piece(8, kNoRow, 1, 7);
    push(message);

    // The worn pieces 2 and 8 lead, the rowless 8 behind 2. Then 1 wins by quality at level 1, 4
    // and 6 tie at level 9 and go by id, and 3 follows at level 5. Piece 5 has no row, so its
    // level 50 does not help it.
    EXPECT_EQ(ids(g_User.equipmentsArray), (std::vector<InstanceId>{2, 8, 1, 4, 6, 3, 5}));
    ASSERT_EQ(g_User.equipedList.size(), 1u);
    // The worn pieces are kept by wearer and then by slot. The slot comes from the row, so piece 8
    // has no place here although hero 7 wears it; it stays in the sorted array and is logged.
    EXPECT_EQ(g_User.equipedList.at(7).size(), 1u);
    EXPECT_EQ(g_User.equipedList.at(7).at(worst->slot)->id, 2);
    EXPECT_TRUE(log.contains("worn equipment 999999 (instance 8) has no row"));
    // The pieces that nobody wears, in the same order as in the full list.
    EXPECT_EQ(ids(g_User.getEquipOutHero()), (std::vector<InstanceId>{1, 4, 6, 3, 5}));
}

// The category in a treasure's row decides which of the two split lists it joins, while the
// combined list holds both kinds.
TEST_F(UserTest, TreasuresSplitByCategoryAndRowlessOnesAreLeftOut) {
    const auto byCategory = [](int category) {
        return std::find_if(g_treasureDataConfig.begin(), g_treasureDataConfig.end(),
                            [&](const TreasureRow& row) { return row.category == category; });
    };
    const auto fabao = byCategory(VAR_FABAO);
    const auto ride = byCategory(VAR_ZUOQI);
    ASSERT_TRUE(fabao != g_treasureDataConfig.end() && ride != g_treasureDataConfig.end());

    asynInfo message;
    TreasureBagMsg& bag = *message.mutable_treasureinfo();
    const auto treasure = [&](InstanceId id, int type, InstanceId heroID) {
        TreasureMsg& entry = *bag.add_items();
        entry.set_id(id);
        entry.set_type(type);
        entry.set_heroid(heroID);
    };
    treasure(1, fabao->id, 0);
    treasure(2, ride->id, 3);
    treasure(3, kNoRow, 3);
    push(message);

    // Treasure 2 is worn by hero 3 and comes before the unworn 1. Treasure 3 is worn too, but
    // without a row it is dropped, unlike the rowless equipment above.
    EXPECT_EQ(ids(g_User.allTreasuredArray), (std::vector<InstanceId>{2, 1}));
    EXPECT_EQ(ids(g_User.treasuredArray), (std::vector<InstanceId>{1}));
    EXPECT_EQ(ids(g_User.rideArray), (std::vector<InstanceId>{2}));
    // Worn treasures are found by wearer and then by category.
    EXPECT_EQ(g_User.treasuredList.at(3).at(VAR_ZUOQI)->id, 2);
    EXPECT_EQ(ids(g_User.getTreasuredOutHero()), (std::vector<InstanceId>{1}));
    EXPECT_TRUE(log.contains("treasure 999999 (instance 3) has no row"));
}

} // namespace

namespace {

// Here no stack is ranked by whether it is complete: quality decides first, then the count.
TEST_F(UserTest, TreasureFragmentsSortByQualityThenCount) {
    const ItemRow* lower = nullptr;
    const ItemRow* higher = nullptr;
    // The value of a fragment's row is the id of its treasure. Without such a treasure the result
    // is -1, which the filter below rejects along with quality 0.
    const auto quality = [](const ItemRow* row) {
        const TreasureRow* treasure = g_treasureDataConfig.find(static_cast<int>(row->value));
        return treasure != nullptr ? treasure->quality : -1;
    };
    for (const ItemRow& row : g_itemDataConfig) {
        if (row.category != static_cast<int>(Enum_ItemCategory::Treasure_Fragment) || quality(&row) < 1) {
            continue;
        }
        // The null test comes first because quality() reads through its argument.
        lower = lower == nullptr || quality(&row) < quality(lower) ? &row : lower;
        higher = higher == nullptr || quality(&row) > quality(higher) ? &row : higher;
    }
    // The loop sets both pointers on the same first match, so testing one of them for null covers
    // the other.
    ASSERT_TRUE(lower != nullptr && quality(higher) > quality(lower));

    asynInfo message;
    ItemBagMsg& bag = *message.mutable_treasurefragmentinfo();
    addStack(bag, 1, lower->id, 1);
    addStack(bag, 2, higher->id, 1);
    addStack(bag, 3, lower->id, 4);
    addStack(bag, 4, kNoRow, 9);
    push(message);

    // Stack 2 leads by quality with one fragment, 3 with four comes before 1 with one, and the
    // rowless 4 is last although it holds nine.
    EXPECT_EQ(ids(g_User.treasuredChipsArray), (std::vector<InstanceId>{2, 3, 1, 4}));
}

} // namespace
