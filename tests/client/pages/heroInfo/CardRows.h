#pragma once

// Small tables for the partner card and the album: a partner line of three forms with an
// active skill, three talents and one fate, its fate partner, a lead hero, a partner without
// an active skill, one partner of each quality for the stars, and the album's partners.

#include "common/logic/config/GameData.h"

namespace test::card {

inline constexpr int kLine = 10100;        // stage 0; kLine + 2 is stage 2
inline constexpr int kFatePartner = 10200; // completes the fate with kLine
inline constexpr int kLead = 50000;
inline constexpr int kNoSkill = 30100;
inline constexpr int kFate = 1;
// One partner of each quality 1 to 5: kQualityBase + 100 * quality.
inline constexpr int kQualityBase = 40000;

inline constexpr const char* kSkillName = "剑诀";
inline constexpr const char* kSkillText = "斩出一剑";
inline constexpr const char* kFateName = "同门";
inline constexpr const char* kFateText = "同门之谊";
// Talent i (1 to 3) is named "天赋" + i and described "描述" + i.

// The base attributes every partner row has: hp 1000, atk 200, speed 2000.
inline constexpr double kBaseHp = 1000;

// The album: each entry one partner row {id, quality, job}, in table order.
struct AlbumRow {
    int id;
    int quality;
    int job;
};

// Makes the tables the program's game data; the album rows join the partner table and the
// album list.
void installCardRows(const std::vector<AlbumRow>& album = {});

} // namespace test::card
