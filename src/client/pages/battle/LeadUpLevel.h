#pragma once

// The record the server sends with a level-up of the lead hero: in a battle result, a sweep
// result or an explore reply.

#include <cstdint>

// The lead hero's level-up, opened as the level-up page.
struct LeadUpLevel {
    int64_t leadId = 0;
    int oldLevel = 0;
    int newLevel = 0;
    int oldStamina = 0;
    int newStamina = 0;
    int oldVigour = 0;
    int newVigour = 0;
};
