#pragma once

// What a battle produces for the presentation to play and for the record to keep: one
// action per cast, landed projectile, ended buff or poison tick. Absent fields mean what the
// rules say they mean (an entry without `hit` had its success roll fail), so they are
// optional rather than zero.

#include <cstdint>
#include <optional>
#include <vector>

// One target of one effect.
struct TargetResult {
    int pos = 0;
    std::optional<bool> hit;
    std::optional<double> damage;
    std::optional<bool> critical;
    std::optional<bool> withstand;
    std::optional<double> suck;
    std::optional<double> refelect;
    std::optional<bool> refelectDead;
    std::optional<bool> dead;
    std::optional<double> heal;
    std::optional<int> addbuffid;
    // On the entry written when a projectile leaves: its flight time in ms.
    std::optional<double> delay;

    friend bool operator==(const TargetResult&, const TargetResult&) = default;
};

// The targets of one effect; `index` is the effect's number 1 to 3 in its skill.
struct SkillGroup {
    int index = 0;
    std::vector<TargetResult> targets;

    friend bool operator==(const SkillGroup&, const SkillGroup&) = default;
};

struct SkillAction {
    int id = 0;
    std::vector<SkillGroup> groups;

    friend bool operator==(const SkillAction&, const SkillAction&) = default;
};

enum class BattleActionKind : std::uint8_t {
    skill,      // the unit cast a skill
    delaySkill, // a projectile of the unit landed (one group)
    removeBuff, // a buff ended on the unit
    poisoning,  // the unit lost hit points to poison
};

struct BattleAction {
    double time = 0; // the battle clock in ms
    int pos = 0;     // the acting unit's cell
    BattleActionKind kind = BattleActionKind::skill;
    SkillAction skill;         // skill and delaySkill
    int removeBuffId = 0;      // removeBuff: the buff that ended
    double poisoningValue = 0; // poisoning: the hit points lost

    friend bool operator==(const BattleAction&, const BattleAction&) = default;
};

// A hero ultimate: the hero's cell (7 to 12) and the clock in ms when it was cast.
struct SpAtkOpt {
    int pos = 0;
    double time = 0;

    friend bool operator==(const SpAtkOpt&, const SpAtkOpt&) = default;
};
