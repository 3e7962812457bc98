/*
 * Turns a skill effect's target rule into the list of units it will be resolved on. getTargets
 * walks the cell orders for the caster's position, gathers the units standing there into a Found,
 * and then takes them all, picks the best one or draws at random. The order of the cells decides
 * ties and what a drawn number means, and the draws come from the battle's shared sequence, so
 * both belong to the rules.
 */
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleField.h"
#include "common/logic/battle/BattleNumbers.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using Units = std::vector<clsBattleEntity*>;

// Up to six living units of some cells, in the cells' order.
struct Found {
    std::array<clsBattleEntity*, kSideCells> units{};
    int count = 0;

    // Does not check for room: the cells given to collect must yield no more than kSideCells
    // units.
    void add(clsBattleEntity* unit) { units[static_cast<std::size_t>(count++)] = unit; }
    clsBattleEntity* at(int k) const { return units[static_cast<std::size_t>(k)]; }
    void removeAt(int k) {
        // Closes the gap and keeps the cell order, so the next draw counts through the remaining
        // units: removing index 1 from A, B, C, D leaves A, C, D.
        std::copy(units.begin() + k + 1, units.begin() + count, units.begin() + k);
        --count;
    }
};

// A drawn position 1 to n as an index; a draw source that strays is held within the list.
int pickIndex(int drawn, int count) {
    // Of four units, a draw of 2 gives index 1 and a stray 9 gives index 3. The count must be at
    // least 1, which callers test first.
    return std::clamp(drawn, 1, count) - 1;
}

} // namespace

// Replaces the contents of targets, which may end up empty or, for Omnislash, hold one unit
// several times; doSkill then rolls once per entry.
void clsBattleEntity::getTargets(int rule, const SkillEffect& effect, Units& targets) {
    targets.clear();
    const bool isHeal = effect.type == static_cast<int>(Enum_Type::Heal);
    auto living = [&](int cell) {
        return battle->getEntity(cell);
    };
    // Heal rules skip a heal-blocked unit as if the cell were empty.
    auto healable = [&](int cell) {
        clsBattleEntity* unit = living(cell);
        // The whole condition guards the nullptr, so an empty cell falls through to unit, itself
        // null; for effects other than Heal this equals living.
        return unit != nullptr && isHeal && unit->isDisableBeHeal() ? nullptr : unit;
    };
    auto collect = [](std::span<const int> cells, auto&& pick) {
        Found found;
        for (int cell : cells) {
            if (clsBattleEntity* unit = pick(cell)) {
                found.add(unit);
            }
        }
        return found;
    };
    auto firstLiving = [&](std::span<const int> cells) -> clsBattleEntity* {
        for (int cell : cells) {
            if (clsBattleEntity* unit = living(cell)) {
                return unit;
            }
        }
        return nullptr;
    };
    auto takeAll = [&](const Found& found) {
        for (int k = 0; k < found.count; ++k) {
            targets.push_back(found.at(k));
        }
    };

    if (effect.type == static_cast<int>(Enum_Type::Omnislash)) {
        // The target rule is not used: argA picks among the living opponents, repeats allowed.
        const Found found = collect(opposingCells(pos), living);
        const int strikes = wholeInt(effect.argA);
        for (int i = 0; i < strikes; ++i) {
            // Drawn before the count is tested, so drawRange is called once per strike even with
            // no opponent left; moving it inside the test would change the sequence of draws.
            const int drawn = battle->drawRange(1, found.count);
            if (found.count > 0) {
                targets.push_back(found.at(pickIndex(drawn, found.count)));
            }
        }
        return;
    }

    switch (static_cast<Enum_Target>(rule)) {
    case Enum_Target::Self:
        targets.push_back(this); // also when dead, as in a death skill
        break;
    case Enum_Target::Member_All:
        takeAll(collect(ownCells(pos), healable));
        break;
    case Enum_Target::Member_MinHP: {
        const Found found = collect(ownCells(pos), healable);
        clsBattleEntity* best = nullptr;
        for (int k = 0; k < found.count; ++k) {
            clsBattleEntity* unit = found.at(k);
            // Compares shares, not amounts: 300 of 1000 (0.3) wins over 200 of 400 (0.5). The
            // strict comparison leaves a tie with the earlier cell.
            if (best == nullptr || unit->hp() / unit->maxHp() < best->hp() / best->maxHp()) {
                best = unit;
            }
        }
        if (best != nullptr) {
            targets.push_back(best);
        }
        break;
    }
    case Enum_Target::Sigle:
        if (clsBattleEntity* unit = firstLiving(singleOrder(pos))) {
            targets.push_back(unit);
        }
        break;
    case Enum_Target::MinHP:
    case Enum_Target::MaxHP: {
        const bool fewest = static_cast<Enum_Target>(rule) == Enum_Target::MinHP;
        const Found found = collect(singleOrder(pos), living);
        clsBattleEntity* best = nullptr;
        for (int k = 0; k < found.count; ++k) {
            clsBattleEntity* unit = found.at(k);
            // Here the plain hit points count, so 200 of 400 is fewer than 300 of 1000; a tie goes
            // to the unit that comes first in singleOrder.
            if (best == nullptr || (fewest ? unit->hp() < best->hp() : unit->hp() > best->hp())) {
                best = unit;
            }
        }
        if (best != nullptr) {
            targets.push_back(best);
        }
        break;
    }
    case Enum_Target::All:
        takeAll(collect(opposingCells(pos), living));
        break;
    case Enum_Target::Back:
        if (clsBattleEntity* unit = firstLiving(backOrder(pos))) {
            targets.push_back(unit);
        }
        break;
    case Enum_Target::BackRow:
        if (const clsBattleEntity* anchor = firstLiving(backOrder(pos))) {
            // Takes the row of the unit that Back would pick. Members go through living, so a
            // heal-blocked unit stays in, unlike under Row.
            takeAll(collect(rowOf(anchor->pos), living));
        }
        break;
    case Enum_Target::Row:
        if (const clsBattleEntity* anchor = firstLiving(singleOrder(pos))) {
            // The anchor is found with living but the members with healable: for a heal, a blocked
            // anchor still decides the row and is then left out of it. Col works the same way.
            takeAll(collect(rowOf(anchor->pos), healable));
        }
        break;
    case Enum_Target::Col:
        if (const clsBattleEntity* anchor = firstLiving(singleOrder(pos))) {
            takeAll(collect(columnOf(anchor->pos), healable));
        }
        break;
    case Enum_Target::Self_Random: {
        const Found found = collect(ownCells(pos), [&](int cell) {
            clsBattleEntity* unit = healable(cell);
            // The caster is dropped before the draw, so the range covers the other units only.
            return unit == this ? nullptr : unit;
        });
        // As with Omnislash, the draw is made even when nobody qualifies.
        const int drawn = battle->drawRange(1, found.count);
        if (found.count > 0) {
            targets.push_back(found.at(pickIndex(drawn, found.count)));
        }
        break;
    }
    case Enum_Target::Three_Random_Target: {
        Found found = collect(opposingCells(pos), living);
        for (int taken = 0; taken < 3 && found.count > 0; ++taken) {
            // Each pick leaves the list, so no unit is taken twice: five living opponents give
            // draws from 1 to 5, 1 to 4 and 1 to 3. Two opponents cost two draws and an empty side
            // none.
            const int k = pickIndex(battle->drawRange(1, found.count), found.count);
            targets.push_back(found.at(k));
            found.removeAt(k);
        }
        break;
    }
    default:
        break; // an unknown rule picks nobody
    }
}
