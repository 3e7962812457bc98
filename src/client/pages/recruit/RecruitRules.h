#pragma once

// What the recruit pages draw from the player record: the free-recruit countdowns, the hint
// towards the guaranteed gem recruit and where the result's stars stand.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// RecruitType: the kind of a recruit request and answer; HERO_SHOW is the client's own, a
// partner gained another way.
enum RecruitType { ITEM = 1, GEM_ONE = 2, GEM_TEN = 3, HERO_SHOW = 4 };

struct RecruitCountdown {
    bool free = true;
    // "hh:mm:ss" while counting; hours run past 24.
    std::string text;
};

// The countdown to a free recruit at `freeAt` (server seconds, absent counts as 0) seen at
// `now` on the server clock.
RecruitCountdown recruitCountdown(std::optional<std::int64_t> freeAt, double now);

struct RecruitHint {
    // The next gem recruit is the guaranteed one (img_tishi2).
    bool sureNext = false;
    // Gem recruits still to make before the guaranteed one (img_tishi1's lba_count).
    int remaining = 0;
};

// From the record's gemRecruitCount. A count the cycle does not know (at or past its end,
// below 0) still gives a hint the labels can show: never a negative number.
RecruitHint recruitHint(int gemRecruitCount);

// The number of stars a partner of the quality drops: quality + 2, at most 6.
int recruitStarCount(int quality);
// The x offsets of n stars of that width from the anchor, centred on it, 5 apart.
std::vector<double> recruitStarOffsets(int count, double starWidth);
