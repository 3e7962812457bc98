// The buff icons: the flag sets, the two columns of three slots, refreshes, removals that
// come first, and two buffs of one type.

#include "CardFixture.h"
#include "client/object/battle/NpcObject.h"
#include "client/object/effect/Effect.h"
#include "support/LogCapture.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using test::CardTest;

// Shipped rows: 1 (type 1, over the card); 3, 9, 11 (types 3, 8, 10, left); 7 and 8 (both
// type 7, left); 5 (type 5, right); 6 and 13 (both type 6, right).
struct Op {
    // True adds the buff with this id, false removes it.
    bool add;
    int id;
};

struct Icon {
    int id;
    // The height tells the slot: 50, -30 and -110 from the top down, 80 apart.
    double y;
};

struct BuffCase {
    const char* what;
    std::vector<Op> ops;
    // Buff types, not ids: buffs 7 and 8 share type 7 and so share one flag.
    std::vector<int> shownTypes;
    // Types whose removal came before their addition and is still waiting for it.
    std::vector<int> lackingTypes;
    // Buff ids by slot, with 0 for a free one.
    std::array<int, 3> left;
    std::array<int, 3> right;
    std::vector<Icon> icons; // what the buff layer holds at rest, in drawing order
};

void PrintTo(const BuffCase& c, std::ostream* os) {
    *os << c.what;
}

// Packs types into the form of the card's flags, one bit for each type: {3, 7} gives 8 + 128 =
// 136. Types must stay below 64 to fit.
std::uint64_t bits(const std::vector<int>& types) {
    std::uint64_t out = 0;
    for (int type : types)
        out |= std::uint64_t{1} << type;
    return out;
}

class Buffs : public CardTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(Buffs, IconsAndFlagsFollowTheBuffs) {
    const BuffCase& c = GetParam();
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    for (const Op& op : c.ops) {
        if (op.add)
            card->addBuff(op.id);
        else
            card->removeBuff(op.id);
        // The short step leaves earlier icons still moving when the next operation arrives; the
        // two seconds after the loop let them come to rest before positions are read.
        bed.advance(0.05);
    }
    bed.advance(2);
    EXPECT_EQ(card->buffFlags, bits(c.shownTypes));
    // A removal of buff 3 with nothing to remove sets bit 3 here. The addition that follows clears
    // the bit and shows no icon, so the pair cancels out.
    EXPECT_EQ(card->buffLackFlags, bits(c.lackingTypes));
    EXPECT_EQ(card->leftBuffAddedIDs, c.left);
    EXPECT_EQ(card->rightBuffAddedIDs, c.right);
    std::vector<std::pair<int, double>> icons;
    for (const auto& child : card->buff()->children()) {
        // Only effects count as icons; other children of the layer are passed over. The tag
        // carries the buff id.
        if (dynamic_cast<clsEffect*>(child.get()))
            icons.emplace_back(child->tag(), child->position().y);
    }
    std::vector<std::pair<int, double>> expected;
    for (const Icon& icon : c.icons)
        expected.emplace_back(icon.id, icon.y);
    EXPECT_EQ(icons, expected);
}

// Slots fill from the first free one. When 3 leaves slot 0 while 9 holds slot 1, buff 11 moves
// into slot 0 at height 50. With all three taken, a fourth icon stands at 130, outside the id
// array, so removing it leaves 3, 7 and 9 where they are. A type's flag stays set until its last
// buff goes: removing 7 keeps bit 7 as long as 8 remains.
const BuffCase kBuffs[] = {
    {"over the card", {{true, 1}}, {1}, {}, {0, 0, 0}, {0, 0, 0}, {{1, 20}}},
    {"over the card, refreshed", {{true, 1}, {true, 1}}, {1}, {}, {0, 0, 0}, {0, 0, 0}, {{1, 20}}},
    {"a removal before its addition", {{false, 3}, {true, 3}}, {}, {}, {0, 0, 0}, {0, 0, 0}, {}},
    {"a removal before its addition, pending", {{false, 3}}, {}, {3}, {0, 0, 0}, {0, 0, 0}, {}},
    {"a refresh flies to its slot and goes",
     {{true, 3}, {true, 3}},
     {3},
     {},
     {3, 0, 0},
     {0, 0, 0},
     {{3, 50}}},
    {"two ids of one type keep their icons",
     {{true, 7}, {true, 8}},
     {7},
     {},
     {7, 8, 0},
     {0, 0, 0},
     {{7, 50}, {8, -30}}},
    {"removing one of them leaves the other",
     {{true, 7}, {true, 8}, {false, 7}},
     {7},
     {},
     {0, 8, 0},
     {0, 0, 0},
     {{8, -30}}},
    {"removing both", {{true, 7}, {true, 8}, {false, 7}, {false, 8}}, {}, {}, {0, 0, 0}, {0, 0, 0}, {}},
    {"the right column",
     {{true, 5}, {true, 6}, {true, 13}},
     {5, 6},
     {},
     {0, 0, 0},
     {5, 6, 13},
     {{5, 50}, {6, -30}, {13, -110}}},
    {"a fourth icon takes no slot and stays",
     {{true, 3}, {true, 7}, {true, 9}, {true, 11}},
     {3, 7, 8, 10},
     {},
     {3, 7, 9},
     {0, 0, 0},
     {{3, 50}, {7, -30}, {9, -110}, {11, 130}}},
    {"its removal frees no slot",
     {{true, 3}, {true, 7}, {true, 9}, {true, 11}, {false, 11}},
     {3, 7, 8},
     {},
     {3, 7, 9},
     {0, 0, 0},
     {{3, 50}, {7, -30}, {9, -110}}},
    {"a freed slot is taken again",
     {{true, 3}, {true, 9}, {false, 3}, {true, 11}},
     {8, 10},
     {},
     {11, 9, 0},
     {0, 0, 0},
     {{9, -30}, {11, 50}}},
};

INSTANTIATE_TEST_SUITE_P(Table, Buffs, ::testing::ValuesIn(kBuffs));

TEST_F(CardTest, ABuffWithoutARowIsReportedAndIgnored) {
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    const test::LogCapture log;
    card->addBuff(999);
    card->removeBuff(999);
    EXPECT_TRUE(log.contains("buffData is nil id = 999"));
    EXPECT_EQ(card->buffFlags, 0u);
    // The early removal of a known buff would leave a waiting flag; an id without a row has no
    // type to flag, so this stays 0 too.
    EXPECT_EQ(card->buffLackFlags, 0u);
    EXPECT_TRUE(card->buff()->children().empty());
}

} // namespace
