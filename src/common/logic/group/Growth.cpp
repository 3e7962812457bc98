/*
 * Computes the atk, def and hp that partners, enemies and equipment have at a given level.
 * Partners and enemies share commonGroup, which multiplies job, quality, level and star factors
 * and rounds up. Enemies then get fixed scaling, mould multipliers and a formation bonus, while
 * equipment uses its own factor tables by slot and quality. A job, quality, star or equipment type
 * outside the tables gives a record of zeros rather than an error.
 */
#include "common/logic/group/Growth.h"

#include "common/logic/config/GameData.h"
#include "common/logic/rules/Matrix.h"

#include <array>
#include <cmath>

namespace {

struct Factors {
    double atk;
    double def;
    double hp;
};

// By job 1 to 4 and quality 1 to 5.
constexpr std::array<Factors, 4> kJobFactors = {{{5, 4.5, 9}, {7, 3.5, 7}, {8, 3, 6}, {5, 3.5, 7}}};
constexpr std::array<Factors, 5> kQualityFactors = {
    {{4, 3.6, 20}, {5, 4.5, 25}, {5.5, 4.95, 27.5}, {6.5, 5.85, 32.5}, {7.2, 6.48, 36}}};
// The decimals as written, not the fractions they approach: the ceiling shows the difference.
constexpr std::array<double, 8> kStarFactors = {1,           1,           1,           1,
                                                1.013888889, 1.041666667, 1.083333333, 1.138888889};

// All three fields are set even when they are 0, so a later fightingValue_add with this record on
// the left keeps them.
FightingValue growthRecord(double atk, double def, double hp) {
    FightingValue record;
    record.set(FvField::atk, atk);
    record.set(FvField::def, def);
    record.set(FvField::hp, hp);
    return record;
}

// Looks up a table by a number that starts at 1; null means out of range, and callers must test
// for it.
template <class Table>
const typename Table::value_type* entry(const Table& table, int oneBased) {
    if (oneBased < 1 || oneBased > static_cast<int>(table.size())) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(oneBased - 1)];
}

// An enemy mould's multipliers, applied one after the other.
struct MouldFactors {
    // Mould numbers have gaps, so the table is searched by this key instead of being indexed.
    int mould;
    std::array<double, 2> hp;
    std::array<double, 2> atk;
    double def;
};

constexpr std::array<MouldFactors, 8> kMoulds = {{
    {2, {1.25, 1}, {1.11, 1}, 1.05},
    {3, {2.1, 1}, {1.25, 1}, 1.1},
    {11, {1.1, 1}, {1.08, 1}, 1.1},
    {12, {1.1, 1.25}, {1.08, 1.11}, 1.1},
    {13, {1.1, 2.1}, {1.08, 1.25}, 1.1},
    {21, {1.1, 1.2}, {1.08, 1}, 1.12},
    {22, {1.1, 1.5}, {1.08, 1.18}, 1.12},
    {23, {1.1, 2.3}, {1.08, 1.3}, 1.12},
}};

constexpr int kFormationCount = 7;

// Equipment factors by k = 1 to 9, for the fields a slot grows (weapon atk; helmet and
// clothes hp and def; necklace hp and atk).
using EquipFactors = std::array<double, 9>;
constexpr EquipFactors kWeaponAtk = {4.7196,  5.8995,  7.0794,   11.799, 12.9789,
                                     14.1588, 20.0583, 21.82815, 23.598};
constexpr EquipFactors kHelmetHp = {5.7, 7.125, 8.55, 14.25, 15.675, 17.1, 24.225, 26.3625, 28.5};
constexpr EquipFactors kHelmetDef = {2.052, 2.565, 3.078, 5.13, 5.643, 6.156, 8.721, 9.4905, 10.26};
constexpr EquipFactors kClothesHp = {8.55, 10.6875, 12.825, 21.375, 23.5125, 25.65, 36.3375, 39.54375, 42.75};
constexpr EquipFactors kClothesDef = {3.078, 3.8475, 4.617, 7.695, 8.4645, 9.234, 13.0815, 14.23575, 15.39};
constexpr EquipFactors kNecklaceHp = {14.25, 17.8125, 21.375,   35.625, 39.1875,
                                      42.75, 60.5625, 65.90625, 71.25};
constexpr EquipFactors kNecklaceAtk = {0.5244, 0.6555, 0.7866, 1.311, 1.4421, 1.5732, 2.2287, 2.42535, 2.622};

// A null pointer marks an attribute the slot does not grow; equipGroup gives 0 for it.
struct SlotFactors {
    const EquipFactors* atk;
    const EquipFactors* def;
    const EquipFactors* hp;
};

// By slot 1 to 4.
constexpr std::array<SlotFactors, 4> kSlots = {{
    {&kWeaponAtk, nullptr, nullptr},
    {nullptr, &kHelmetDef, &kHelmetHp},
    {nullptr, &kClothesDef, &kClothesHp},
    {&kNecklaceAtk, nullptr, &kNecklaceHp},
}};

} // namespace

FightingValue commonGroup(int job, int quality, int star, double level) {
    const Factors* jobFactors = entry(kJobFactors, job);
    const Factors* qualityFactors = entry(kQualityFactors, quality);
    // Stars count from 0, hence the + 1: stars 0 to 7 are valid, and 0 to 3 share the factor 1.
    const double* starFactor = entry(kStarFactors, star + 1);
    if (jobFactors == nullptr || qualityFactors == nullptr || starFactor == nullptr) {
        return growthRecord(0, 0, 0);
    }
    auto grow = [&](double qualityFactor, double jobFactor) {
        // Rounding up comes last, after the star factor. Job 1, quality 1, star 4 at level 10
        // gives atk 4 * 5 * 10 * 1.013888889 = 202.78, so 203. Regrouping the products could
        // change the last bits and push a whole result up by one.
        return std::ceil(((qualityFactor * jobFactor) * level) * *starFactor);
    };
    return growthRecord(grow(qualityFactors->atk, jobFactors->atk),
                        grow(qualityFactors->def, jobFactors->def), grow(qualityFactors->hp, jobFactors->hp));
}

FightingValue heroGroup(const HeroRow& hero, double level) {
    return commonGroup(hero.job, hero.quality, hero.star, level);
}

FightingValue npcGroup(const NpcRow& npc, std::optional<double> level) {
    // The enemy's own level applies only when none is passed; a passed 0 is used as it is.
    double lev = level.value_or(npc.lev);
    // Enemies always grow as quality 1 with no stars; their differences come from job, level and
    // mould.
    FightingValue growth = commonGroup(npc.job, 1, 0, lev);
    double atk = growth.get(FvField::atk) * 0.635;
    double def = growth.get(FvField::def) * 0.635 * 1.3;
    double hp = growth.get(FvField::hp) * 0.835;
    for (const MouldFactors& mould : kMoulds) {
        // A mould that is not listed leaves the scaled values unchanged. Mould 12 multiplies hp by
        // 1.1 and then 1.25, 1.375 in all.
        if (mould.mould != npc.mould) {
            continue;
        }
        hp = hp * mould.hp[0] * mould.hp[1];
        atk = atk * mould.atk[0] * mould.atk[1];
        def = def * mould.def;
    }
    // Formations count from level 70 on, one formation level per started ten: 69 gives 0, 70 gives
    // 7 and 71 gives 8.
    int formationLevel = lev < 70 ? 0 : static_cast<int>(std::ceil(lev / 10));
    std::vector<HeroMatrixLevel> formations;
    for (int id = 1; id <= kFormationCount; ++id) {
        formations.push_back({id, formationLevel});
    }
    FightingValue bonus = ch_getMatrixServer(formations);
    // The growth record must be the left operand: only its atk, def and hp survive, and other
    // fields of the bonus are dropped. The sums are not rounded again.
    return fightingValue_add(growthRecord(atk, def, hp), bonus);
}

FightingValue equipGroup(int equipmentType, double level) {
    const EquipmentRow* equipment = g_equipDataConfig.find(equipmentType);
    const SlotFactors* slot = equipment != nullptr ? entry(kSlots, equipment->slot) : nullptr;
    // The null test comes first because an unknown equipment type also leaves slot null, and
    // equipment is dereferenced right after it. Even qualities have no factors.
    if (slot == nullptr || (equipment->quality - 3) % 2 != 0) {
        return growthRecord(0, 0, 0);
    }
    // Qualities 5, 7 and so on to 21 map to k = 1 to 9. Quality 3 gives k = 0, which entry
    // rejects, so every field becomes 0.
    int k = (equipment->quality - 3) / 2;
    auto grow = [&](const EquipFactors* factors) {
        const double* factor = factors != nullptr ? entry(*factors, k) : nullptr;
        // A weapon of quality 5 at level 10 gets 4.7196 * 10 = 47.196, rounded up to 48 atk.
        return factor != nullptr ? std::ceil(*factor * level) : 0.0;
    };
    return growthRecord(grow(slot->atk), grow(slot->def), grow(slot->hp));
}
