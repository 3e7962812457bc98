#pragma once

// The working space of one cast: its groups are built here and pushed as one action when
// the cast ends. Casts nest (a death skill inside an attack), so the battle keeps one per
// depth and reuses them, which keeps a battle without recording free of allocations.

#include "common/logic/battle/BattleAction.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class clsBattleEntity;

struct CastScratch {
    int skillId = 0;
    std::array<SkillGroup, 3> groups;
    std::size_t groupCount = 0;
    std::vector<clsBattleEntity*> candidates;

    void reset(int id) {
        skillId = id;
        groupCount = 0;
    }
    // The next group, empty; it counts only once committed.
    SkillGroup& openGroup(int index) {
        SkillGroup& group = groups[groupCount];
        group.index = index;
        group.targets.clear();
        return group;
    }
    void commitGroup() { ++groupCount; }
    std::span<const SkillGroup> view() const { return {groups.data(), groupCount}; }
};
