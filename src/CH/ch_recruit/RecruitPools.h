#pragma once

// The partner pools of the recruit draws. Entries, not partners, carry the chances: a partner
// listed twice is drawn twice as often, so keep duplicates as they are.

#include <array>

inline constexpr std::array<int, 4> kTopPool = {30100, 20500, 20900, 10100};

inline constexpr std::array<int, 16> kHighPool = {21000, 21500, 30800, 20400, 31100, 40700, 20800, 30500,
                                                  20200, 10600, 40200, 10700, 20100, 21700, 10500, 40400};

// 32800 stands twice (entries 17 and 32).
inline constexpr std::array<int, 32> kAdvancedPool = {20700, 21100, 21200, 21300, 21400, 21600, 21800, 21900,
                                                      23100, 23800, 24100, 30700, 30900, 31000, 31200, 32500,
                                                      32800, 10800, 10900, 11000, 11100, 11200, 11300, 11400,
                                                      11600, 12700, 40500, 40600, 40800, 30600, 10300, 32800};

inline constexpr std::array<int, 31> kCommonPool = {22000, 22100, 22200, 22300, 22400, 22500, 22600, 22700,
                                                    22800, 22900, 23000, 31300, 31400, 31500, 31600, 31700,
                                                    31900, 11500, 11800, 11900, 12000, 41000, 41100, 31800,
                                                    12100, 40900, 41200, 11700, 33000, 24400, 41800};

// Drawn by the item recruit only.
inline constexpr std::array<int, 30> kBasicPool = {
    23200, 23300, 23400, 23500, 23600, 23700, 23900, 24000, 24200, 24300, 32000, 32100, 32200, 32300, 32400,
    32600, 32700, 12200, 12300, 12400, 12500, 12600, 12800, 12900, 13000, 13100, 41300, 41400, 41500, 41600};

// The gem recruit's sure pick: four partners of the common pool.
inline constexpr std::array<int, 4> kFixedFour = {11800, 11900, 12000, 11500};

// The recruit page's picture line-up; some of its partners are in no pool.
inline constexpr std::array<int, 15> kRecruitShowHeroes = {
    30100, 30800, 10400, 20500, 23100, 20600, 30400, 21000, 41800, 20900, 10100, 21700, 30200, 10600, 20800};
