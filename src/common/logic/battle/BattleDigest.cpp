/*
 * Folds a battle's actions into one running 64-bit state, so two courses can be compared by a
 * single number. Every action starts with a head of kind, time and cell, followed by its own
 * fields as 64-bit words. Lists are preceded by their length and optional fields by a presence
 * mask, which keeps differently shaped actions from yielding the same words. Client and server
 * must feed the same words in the same order, so a change to the order or encoding here changes
 * the digest on both sides.
 */
#include "common/logic/battle/BattleDigest.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Presence bits of a target entry, in field order.
template <class T>
void mark(std::uint64_t& mask, int bit, const std::optional<T>& field) {
    if (field) {
        mask |= std::uint64_t{1} << bit;
    }
}

} // namespace

// Numbers enter by bit pattern, so values that count as the same need one pattern. 0 and -0
// compare equal but differ in the sign bit, and NaN has many patterns; each case is reduced to
// one.
void BattleDigest::addNumber(double value) {
    if (value == 0) {
        value = 0; // folds -0 into 0
    } else if (std::isnan(value)) {
        value = std::numeric_limits<double>::quiet_NaN();
    }
    addWord(std::bit_cast<std::uint64_t>(value));
}

void BattleDigest::addHead(BattleActionKind kind, double time, int pos) {
    // Kinds enter as 1 to 4, so `skill`, whose enum value is 0, gives the word 1.
    addWord(static_cast<std::uint64_t>(kind) + 1);
    addNumber(time);
    // Widening through the signed type keeps a negative number distinct: -1 becomes a word of all
    // ones.
    addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(pos)));
}

void BattleDigest::addTarget(const TargetResult& target) {
    // The mask tells an absent field from one that holds 0 or false. With only `hit` true and
    // `damage` 50 set, the words are the cell, mask 3, 2 for the hit and the bits of 50.
    std::uint64_t mask = 0;
    mark(mask, 0, target.hit);
    mark(mask, 1, target.damage);
    mark(mask, 2, target.critical);
    mark(mask, 3, target.withstand);
    mark(mask, 4, target.suck);
    mark(mask, 5, target.refelect);
    mark(mask, 6, target.refelectDead);
    mark(mask, 7, target.dead);
    mark(mask, 8, target.heal);
    mark(mask, 9, target.addbuffid);
    mark(mask, 10, target.delay);
    addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(target.pos)));
    addWord(mask);
    // Truth values as 1 and 2, so that false still changes the state.
    auto addTruth = [this](const std::optional<bool>& field) {
        if (field) {
            addWord(*field ? 2 : 1);
        }
    };
    auto addValue = [this](const std::optional<double>& field) {
        if (field) {
            addNumber(*field);
        }
    };
    addTruth(target.hit);
    addValue(target.damage);
    addTruth(target.critical);
    addTruth(target.withstand);
    addValue(target.suck);
    addValue(target.refelect);
    addTruth(target.refelectDead);
    addTruth(target.dead);
    addValue(target.heal);
    if (target.addbuffid) {
        addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(*target.addbuffid)));
    }
    addValue(target.delay);
}

void BattleDigest::addSkill(BattleActionKind kind, double time, int pos, int skillId,
                            std::span<const SkillGroup> groups) {
    addHead(kind, time, pos);
    addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(skillId)));
    // The counts fix where each group ends: one group of two targets and two groups of one target
    // give different words. Empty lists still add their 0.
    addWord(groups.size());
    for (const SkillGroup& group : groups) {
        addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(group.index)));
        addWord(group.targets.size());
        for (const TargetResult& target : group.targets) {
            addTarget(target);
        }
    }
}

void BattleDigest::addBuffRemoval(double time, int pos, int buffId) {
    addHead(BattleActionKind::removeBuff, time, pos);
    addWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(buffId)));
}

void BattleDigest::addPoisoning(double time, int pos, double value) {
    addHead(BattleActionKind::poisoning, time, pos);
    addNumber(value);
}

// Uses the same functions that take loose parts, so an action digests alike whether or not it was
// first built as a `BattleAction`.
void BattleDigest::addAction(const BattleAction& action) {
    switch (action.kind) {
    case BattleActionKind::skill:
    case BattleActionKind::delaySkill:
        addSkill(action.kind, action.time, action.pos, action.skill.id, action.skill.groups);
        break;
    case BattleActionKind::removeBuff:
        addBuffRemoval(action.time, action.pos, action.removeBuffId);
        break;
    case BattleActionKind::poisoning:
        addPoisoning(action.time, action.pos, action.poisoningValue);
        break;
    }
}

// Mixes a copy and leaves `state_` as it was, so the digest can be read mid-battle and more
// actions added afterwards. The mixing is one-to-one: different states never give the same value.
std::uint64_t BattleDigest::value() const {
    // The splitmix64 finaliser spreads every bit of the state over the result.
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Starts from a fresh state, so the value depends on this action alone and not on those before it.
std::uint64_t actionDigest(const BattleAction& action) {
    BattleDigest digest;
    digest.addAction(action);
    return digest.value();
}
