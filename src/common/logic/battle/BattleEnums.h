#pragma once

// The enumerations of the battle rules. Skill rows carry these numbers, so the values are
// fixed: never reorder or insert members.

#include <cstdint>

// Who an effect picks.
enum class Enum_Target : int {
    Self = 1,
    Member_All,
    Member_MinHP,
    Sigle,
    MinHP,
    MaxHP,
    All,
    Back,
    BackRow,
    Row,
    Col,
    Self_Random,
    Three_Random_Target
};

// What an effect does; numbers from kSpecialEffectType up are special effects.
enum class Enum_Type : int {
    Atk = 1,
    Heal,
    Rage,
    AddToAtk,
    Buff,
    Strike,
    Spurting,
    Bloodthirsty,
    Omnislash,
    lightningChain,
    Passivity,
    Halo
};

inline constexpr int kSpecialEffectType = 1000;

// Skills the rules cast by id: the follow-up after a kill and the charmed unit's attack.
inline constexpr int kFollowUpSkill = 20;
inline constexpr int kCharmSkill = 10;

// Status bits of an attribute record's `flags`.
inline constexpr std::uint64_t kFlagNoAction = 1u << 1;
inline constexpr std::uint64_t kFlagNoUltimate = 1u << 2;
inline constexpr std::uint64_t kFlagCharm = 1u << 4;
inline constexpr std::uint64_t kFlagHealBlock = 1u << 5;

// A full rage gauge.
inline constexpr double kFullRage = 10000;
// The rate roll: rates are in 1/10000.
inline constexpr int kRateRoll = 10000;
