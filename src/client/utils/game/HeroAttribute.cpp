/*
 * Sums a hero's attributes in a fixed order. Own values and level growth come first and are kept
 * as the base; combinations, passives, worn items and formation arrays are added on top. Then the
 * gathered percentages are applied to the base, and a lead hero's flat bonus comes last. Moving a
 * step changes what the percentages act on, and so the result.
 */
#include "client/utils/game/HeroAttribute.h"

#include "common/base/Convert.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/base/HeroMatch.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/Growth.h"

#include <algorithm>

namespace {

// Returns a copy of the hero's entries; no id, or an id without entries, gives an empty list.
template <class Entry>
std::vector<Entry> wornBy(const std::map<std::int64_t, std::vector<Entry>>& byHero,
                          std::optional<std::int64_t> heroId) {
    if (!heroId) {
        return {};
    }
    const auto found = byHero.find(*heroId);
    return found != byHero.end() ? found->second : std::vector<Entry>{};
}

// value + base value x percentage / 10000, the product not below 0, whole part.
void foldPercentage(FightingValue& state, const FightingValue& base, FvField field, FvField percent) {
    // With a base hp of 1000, an hpPc of 1500 and 1200 gathered so far, the bonus is 150 and hp
    // becomes 1350. A negative percentage adds nothing instead of lowering the field.
    const double bonus = std::max(0.0, base.get(field) * state.get(percent) / 10000);
    state.set(field, toint(state.get(field) + bonus));
}

} // namespace

FightingValue heroAttributeAddition(const HeroRow& hero, double level,
                                    std::optional<std::int64_t> ownedHeroId, const HeroCollection& collection,
                                    const std::map<std::int64_t, std::vector<EquipEntry>>& equipedList,
                                    const std::map<std::int64_t, std::vector<TreasureEntry>>& treasuredList,
                                    const std::vector<HeroMatrixLevel>& heroMatrix,
                                    const LeadClassAttribute& leadBonus) {
    // A row without a value record starts from a default one, so growth and the other additions
    // still count.
    const FightingValue own = hero.fightingValue != nullptr ? hero.fightingValue->value : FightingValue{};
    FightingValue state = fightingValue_add(own, heroGroup(hero, level));
    // Taken before the other additions, so flat values from combinations, items and arrays are not
    // scaled by the percentages.
    const FightingValue base = state;
    for (int matchId : hero.matchs) {
        // An active combination without a configuration row is skipped.
        if (isMatchHeroActive(matchId, &collection)) {
            if (const HeroMatchRow* match = g_heroMatchDataConfig.find(matchId)) {
                state = fightingValue_add(state, match->fightingValue->value);
            }
        }
    }
    for (const SkillRow* skill : hero.passiveSkills) {
        // Only the first effect slot of a passive skill is looked at, and it counts only as a
        // Passivity effect that carries values.
        const auto& effect = skill->effects[0];
        if (effect && effect->type == static_cast<int>(Enum_Type::Passivity) &&
            effect->fightingValue != nullptr) {
            state = fightingValue_add(state, effect->fightingValue->value);
        }
    }
    if (const std::optional<FightingValue> items =
            getEquipAddition(wornBy(equipedList, ownedHeroId), wornBy(treasuredList, ownedHeroId))) {
        state = fightingValue_add(state, *items);
    }
    state = fightingValue_add(state, ch_getMatrixServer(heroMatrix));
    // Must follow all the additions above, since each of them can raise the percentages. Each call
    // writes only its own flat field and reads the fixed base, so the order of the three does not
    // matter.
    foldPercentage(state, base, FvField::hp, FvField::hpPc);
    foldPercentage(state, base, FvField::atk, FvField::atkPc);
    foldPercentage(state, base, FvField::def, FvField::defPc);
    // Added after the percentages, so it is not scaled: a base of 1000 with 10 percent and a bonus
    // of 50 gives 1150, not 1155.
    if (isLeadHero(hero.id)) {
        state.set(FvField::hp, toint(state.get(FvField::hp) + leadBonus.hp));
        state.set(FvField::atk, toint(state.get(FvField::atk) + leadBonus.atk));
        state.set(FvField::def, toint(state.get(FvField::def) + leadBonus.def));
    }
    return state;
}
