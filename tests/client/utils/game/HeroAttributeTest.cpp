/*
 * Compares totals from heroAttributeAddition with and without one source of bonus: the lead
 * attributes, worn equipment or formation arrays. The rows come from the loaded game data, so what
 * is expected is built from a plain total and the same tables, not from fixed figures.
 */
#include "client/utils/game/HeroAttribute.h"

#include "common/logic/base/EquipAddition.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "support/client/ClientBed.h"

#include <cmath>

namespace {

class HeroAttributeTest : public test::ClientTest {
protected:
    void SetUp() override { bed.loadGameData(); }

    // Holds the other arguments fixed, so two totals differ only by what a test varies. equipment
    // is read from the fixture on each call, which lets a test change the map in between.
    FightingValue total(const HeroRow& hero, std::optional<std::int64_t> id,
                        const LeadClassAttribute& lead = {},
                        const std::vector<HeroMatrixLevel>& arrays = {}) const {
        return heroAttributeAddition(hero, 10, id, {}, equipment, {}, arrays, lead);
    }

    std::map<std::int64_t, std::vector<EquipEntry>> equipment;
};

TEST_F(HeroAttributeTest, TheLeadBonusCountsForLeadHeroesOnlyInWholeNumbers) {
    const HeroRow* lead = g_heroConfig.find(VAR_LEAD_HERO[0]);
    ASSERT_NE(lead, nullptr);
    const HeroRow* partner = nullptr;
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id)) {
            partner = &row;
            break;
        }
    }
    ASSERT_NE(partner, nullptr);
    const LeadClassAttribute bonus{10.6, 20.2, 0};
    const FightingValue plain = total(*lead, 1);
    const FightingValue washed = total(*lead, 1, bonus);
    // Fractions are dropped: 10.6 adds 10 and 20.2 adds 20, while 0 leaves def as it was.
    EXPECT_EQ(washed.get(FvField::hp), plain.get(FvField::hp) + 10);
    EXPECT_EQ(washed.get(FvField::atk), plain.get(FvField::atk) + 20);
    EXPECT_EQ(washed.get(FvField::def), plain.get(FvField::def));
    EXPECT_EQ(total(*partner, 1, bonus), total(*partner, 1));
}

TEST_F(HeroAttributeTest, OnlyThePiecesTheHeroWearsAndTheFormationArraysAddToIt) {
    const HeroRow& hero = *g_heroConfig.begin();
    const FightingValue bare = total(hero, 7);
    const EquipmentRow& piece = *g_equipDataConfig.begin();
    // The map is keyed by the wearer: a piece under 8 does nothing for hero 7, nor for a hero
    // without an id.
    equipment[8] = {{piece.id, 5}};
    EXPECT_EQ(total(hero, 7), bare) << "worn by another partner";
    EXPECT_EQ(total(hero, std::nullopt), bare);

    equipment[7] = {{piece.id, 5}};
    const FightingValue items = *getEquipAddition(equipment[7], {});
    const FightingValue worn = total(hero, 7);
    items.forEach([&](FvField field, double value) {
        // hp, atk and def are left out of this sum; the inequality after the loop shows only that
        // the total changed.
        if (bare.has(field) && field != FvField::hp && field != FvField::atk && field != FvField::def) {
            EXPECT_EQ(worn.get(field), bare.get(field) + value) << fvFieldName(field);
        }
    });
    EXPECT_NE(worn, bare);

    // Takes the pieces off, so the array's bonus is the only difference from bare.
    equipment.clear();
    const double arrayBonus = ch_getMatrixInfo(static_cast<int>(Enum_MatrixType::hp), 3)->value;
    EXPECT_EQ(total(hero, 7, {}, {{static_cast<int>(Enum_MatrixType::hp), 3}}).get(FvField::hp),
              bare.get(FvField::hp) + std::trunc(arrayBonus))
        << "percentages apply to the base, not to the array's bonus";
}

} // namespace
