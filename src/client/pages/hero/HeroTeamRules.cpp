/*
 * Decides the team's display order, what one-key wear picks and when the better-gear mark applies.
 * Equipment and treasures are first reduced to a common Candidate, so both go through the same
 * ranking and comparison. One-key wear ranks by quality, level and id through bestFor, while the
 * mark looks at quality alone through betterThanWorn.
 */
#include "client/pages/hero/HeroTeamRules.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr int kTreasureOutsideMarks = 3;

// A piece or treasure with a row: where it goes (slot or category), how it ranks and who wears it.
struct Candidate {
    InstanceId id = 0;
    InstanceId heroID = 0;
    int place = 0;
    int quality = 0;
    int level = 0;

    // Tuples compare from left to right, and the id is negated so that the lower one wins a tie:
    // at equal quality and level, id 7 beats id 9 because -7 is greater than -9.
    auto rank() const { return std::tuple(quality, level, -id); }
};

std::vector<Candidate> candidates(const std::vector<const OwnedEquipment*>& pieces) {
    std::vector<Candidate> made;
    for (const OwnedEquipment* piece : pieces) {
        // Null entries and types without a config row are dropped here, so later steps need no
        // such checks.
        const EquipmentRow* row = piece != nullptr ? g_equipDataConfig.find(piece->type) : nullptr;
        if (row != nullptr) {
            made.push_back({piece->id, piece->heroID, row->slot, row->quality, piece->lev});
        }
    }
    return made;
}

std::vector<Candidate> candidates(const std::vector<const OwnedTreasure*>& treasures) {
    std::vector<Candidate> made;
    for (const OwnedTreasure* treasure : treasures) {
        const TreasureRow* row = treasure != nullptr ? g_treasureDataConfig.find(treasure->type) : nullptr;
        if (row != nullptr) {
            made.push_back({treasure->id, treasure->heroID, row->category, row->quality, treasure->level});
        }
    }
    return made;
}

// The best of the place for the partner among the unworn and its own, or nothing.
std::optional<Candidate> bestFor(InstanceId hero, const std::vector<Candidate>& all,
                                 std::optional<int> place) {
    std::optional<Candidate> best;
    for (const Candidate& candidate : all) {
        // Gear worn by another partner is never taken; without a place, candidates of every place
        // compete.
        if ((candidate.heroID != 0 && candidate.heroID != hero) || (place && candidate.place != *place)) {
            continue;
        }
        if (!best || candidate.rank() > best->rank()) {
            best = candidate;
        }
    }
    return best;
}

// Some unworn candidate fits a place the partner has empty or beats it in quality there.
bool betterThanWorn(InstanceId hero, const std::vector<Candidate>& all) {
    // Level plays no part: with quality 3 worn, an unworn quality 3 piece of a higher level does
    // not count, but one of quality 4 does.
    std::map<int, int> worn;
    for (const Candidate& candidate : all) {
        if (candidate.heroID == hero) {
            worn[candidate.place] = candidate.quality;
        }
    }
    return std::ranges::any_of(all, [&](const Candidate& candidate) {
        const auto found = worn.find(candidate.place);
        return candidate.heroID == 0 && (found == worn.end() || found->second < candidate.quality);
    });
}

} // namespace

std::vector<const OwnedHero*> teamDisplayOrder(const std::map<int, const OwnedHero*>& team,
                                               const OwnedHero* leader) {
    std::vector<const OwnedHero*> order;
    for (const auto& [position, hero] : team) {
        if (hero != nullptr) {
            order.push_back(hero);
        }
    }
    // The leader is matched by position, not by pointer, so it may be a separate copy. The
    // partition is stable: positions 1, 2, 3 with the leader at 2 come out as 2, 1, 3.
    std::stable_partition(order.begin(), order.end(), [leader](const OwnedHero* hero) {
        return leader != nullptr && hero->postion == leader->postion;
    });
    return order;
}

std::vector<InstanceId> fastWearEquipIds(InstanceId hero, const std::vector<const OwnedEquipment*>& pieces) {
    const std::vector<Candidate> all = candidates(pieces);
    std::vector<InstanceId> ids;
    for (const int slot : {VAR_EQUIP_WUQI, VAR_EQUIP_TOUKUI, VAR_EQUIP_YIFU, VAR_EQUIP_XIANGLIAN}) {
        // A slot adds no id when nothing fits it or when the partner's own piece already ranks
        // best, so the result may be shorter than four or empty.
        if (const std::optional<Candidate> best = bestFor(hero, all, slot); best && best->heroID != hero) {
            ids.push_back(best->id);
        }
    }
    return ids;
}

std::optional<InstanceId> fastWearTreasureId(InstanceId hero,
                                             const std::vector<const OwnedTreasure*>& treasures) {
    const std::optional<Candidate> best = bestFor(hero, candidates(treasures), std::nullopt);
    if (!best || best->heroID == hero) {
        return std::nullopt;
    }
    return best->id;
}

bool canWearBetter(InstanceId hero, const std::vector<const OwnedEquipment*>& pieces,
                   const std::vector<const OwnedTreasure*>& treasures) {
    std::vector<Candidate> marked = candidates(treasures);
    // Removes both worn and unworn treasures of this category, for the mark only;
    // fastWearTreasureId still considers them.
    std::erase_if(marked,
                  [](const Candidate& candidate) { return candidate.place == kTreasureOutsideMarks; });
    return betterThanWorn(hero, candidates(pieces)) || betterThanWorn(hero, marked);
}
