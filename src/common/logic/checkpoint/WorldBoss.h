#pragma once

// The world boss's attribute record, from the first wave of checkpoint 1000.

#include "common/logic/fightingValue/FightingValue.h"

#include <optional>

inline constexpr int kWorldBossCheckpoint = 1000;

// The boss (the first enemy of type 3 in the wave, by cell) at a level (its row's `lev` when
// absent), with the percentage bonuses folded in and `maxHp` set; nothing, and the log says
// "找不到世界BOSS数据", when the wave has no boss.
std::optional<FightingValue> getWorldBossState(std::optional<double> level = std::nullopt);
