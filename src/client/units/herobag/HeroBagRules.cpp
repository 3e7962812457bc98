/*
 * Picks the partners one use of the list may show, then puts pointers to them in display order.
 * listHeroes copies matching entries of g_User.herosArray into the caller's vector, so later
 * changes to the record don't reach those copies. sortHeroes rearranges a vector of pointers and
 * changes no partner. Both treat a topId of 0 or less as no top partner.
 */
#include "client/units/herobag/HeroBagRules.h"

#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace {

// Compares instance ids, so a second copy of the same hero type doesn't count as a team member.
// Before a team is known, nobody is in it.
bool inTeam(const OwnedHero& hero) {
    if (!g_User.team) {
        return false;
    }
    return std::any_of(g_User.team->begin(), g_User.team->end(),
                       [&hero](const auto& member) { return member.second->id == hero.id; });
}

bool isIgnored(const OwnedHero& hero, std::span<const OwnedHero> ignored) {
    return std::any_of(ignored.begin(), ignored.end(),
                       [&hero](const OwnedHero& other) { return other.id == hero.id; });
}

bool isListed(const OwnedHero& hero, int showType, InstanceId topId, std::span<const OwnedHero> ignored) {
    const bool top = topId > 0 && hero.id == topId;
    switch (showType) {
    case kHeroBagShowTypeChanged:
    case kHeroBagShowTypeMultiSelected:
        // The top partner passes even when it stands in the line-up or is ignored; the others must
        // pass both tests.
        return top || (hero.postion == VAR_Postion_InBag && !isIgnored(hero, ignored));
    case kHeroBagShowTypeEvolve:
        return !isIgnored(hero, ignored);
    case kHeroBagShowTypeRebirth:
        // Being on top lifts the level test but not the team test: a level 1 top partner is
        // listed, yet one in the team is not.
        return !inTeam(hero) && (hero.level > 1 || top);
    default:
        return true;
    }
}

int quality(const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    return row != nullptr ? row->quality : 0;
}

// The keys within a group, smaller first: level and quality descending, hero id and then
// instance id ascending.
auto withinGroup(const OwnedHero& hero) {
    // Negating a number turns descending into ascending: level 30 gives -30, which sorts before
    // level 20's -20. The instance id comes last to settle full ties.
    return std::make_tuple(-hero.level, -quality(hero), hero.type, hero.id);
}

} // namespace

void listHeroes(std::vector<OwnedHero>& listed, int showType, InstanceId topId,
                std::span<const OwnedHero> ignored) {
    // Cleared before the check below, so a missing array gives an empty list and not the previous
    // one.
    listed.clear();
    if (!g_User.herosArray) {
        return;
    }
    for (const OwnedHero* hero : *g_User.herosArray) {
        if (isListed(*hero, showType, topId, ignored)) {
            listed.push_back(*hero);
        }
    }
}

void sortHeroes(std::vector<const OwnedHero*>& heroes, HeroBagSortType sortType, InstanceId topId,
                const HeroSelection& selection) {
    // The group rank, smaller first.
    const auto group = [&](const OwnedHero& hero) {
        // In this order topId, lead heroes and the line-up position play no part.
        if (sortType == kHeroBagSortTypeSelect) {
            return selection.contains(hero.id) ? 0 : 1;
        }
        // The first match decides, so a lead hero that is also the top partner ranks 0 and not 1.
        if (topId > 0 && hero.id == topId) {
            return 0;
        }
        if (isLeadHero(hero.type)) {
            return 1;
        }
        return hero.postion != VAR_Postion_InBag ? 2 : 3;
    };
    // Each partner's key is worked out once, not at every comparison.
    using Key = decltype(std::tuple_cat(std::make_tuple(0), withinGroup(OwnedHero{})));
    std::vector<std::pair<Key, const OwnedHero*>> keyed;
    keyed.reserve(heroes.size());
    for (const OwnedHero* hero : heroes) {
        keyed.emplace_back(std::tuple_cat(std::make_tuple(group(*hero)), withinGroup(*hero)), hero);
    }
    // Compares the keys alone. The pointers are left out, so the order doesn't depend on where the
    // partners lie in memory.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        heroes[i] = keyed[i].second;
    }
}
