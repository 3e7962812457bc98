#pragma once

// A 64-bit digest of a battle's course: every action in the order it was pushed, then the
// result and the end time. The client sends it with its claim and the server compares it
// with its own run, so the words fed in and their order are fixed: changing them makes every
// stored claim and corpus entry disagree.

#include "common/logic/battle/BattleAction.h"

#include <cstdint>
#include <span>

class BattleDigest {
public:
    void addWord(std::uint64_t word) { state_ = (state_ ^ word) * kPrime; }
    // The number's bits, with -0 taken as 0 and every NaN as one NaN.
    void addNumber(double value);

    void addSkill(BattleActionKind kind, double time, int pos, int skillId,
                  std::span<const SkillGroup> groups);
    void addBuffRemoval(double time, int pos, int buffId);
    void addPoisoning(double time, int pos, double value);
    void addAction(const BattleAction& action);

    // The digest of what was added so far (the state itself is left as it is).
    std::uint64_t value() const;

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ULL;
    static constexpr std::uint64_t kPrime = 1099511628211ULL;

    void addHead(BattleActionKind kind, double time, int pos);
    void addTarget(const TargetResult& target);

    std::uint64_t state_ = kOffset;
};

// The digest of one action alone; the corpus keeps its low 16 bits per action to name the
// first action that differs.
std::uint64_t actionDigest(const BattleAction& action);
