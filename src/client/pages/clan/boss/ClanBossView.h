#pragma once

// What the clan boss hall shows of the clan record: a boss's hit-point share, the attacks
// left, the price of the next attack, the reset clock and the names of the difficulties.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FactionBossHpMsg;

// The share of the boss's hit points still standing, 0 to 100; nothing when the clan record
// holds no entry for the boss or its enemies' maxima add up to 0 (the share is unknown then).
std::optional<double> clanBossShare(const FactionBossHpMsg* entry);
// "37.5%" for the digit atlas (its point and percent cells); empty for an unknown share.
std::string clanBossShareText(std::optional<double> share);
// The larger of 0 and the free attacks less the ones made.
int clanBossAttacksLeft(int attacksMade);
// The gems the next attack costs once the free ones are used; nothing while one is free.
std::optional<int> clanBossAttackPrice(int attacksMade);
// Seconds to the next reset: from the set-up, two days, never below 0.
std::int64_t clanBossResetLeft(std::int64_t createBossTime, std::int64_t now);
// "hh:mm:ss", the hours running up to 48.
std::string clanBossClockText(std::int64_t seconds);
// The shown name of a difficulty (1 simple to 6 final); empty for any other value.
std::string_view clanBossLevelName(int difficulty);
