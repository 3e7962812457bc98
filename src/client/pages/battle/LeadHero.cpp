/*
 * Reads the lead hero and the line-up from g_User for the pages over a battle. The returned
 * pointers are borrowed from the player record, so callers must neither delete them nor keep them
 * past a change to it.
 */
#include "client/pages/battle/LeadHero.h"

#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>

const OwnedHero* lineupLead(std::int64_t leadId) {
    if (!g_User.team) {
        return nullptr;
    }
    for (const auto& [position, hero] : *g_User.team) {
        // Both must match: an ordinary partner with this id does not count as the lead.
        if (hero != nullptr && hero->id == leadId && isLeadHero(hero->type)) {
            return hero;
        }
    }
    return nullptr;
}

const OwnedHero* playerLead() {
    if (g_User.team) {
        for (const auto& [position, hero] : *g_User.team) {
            if (hero != nullptr && isLeadHero(hero->type)) {
                return hero;
            }
        }
    }
    // Reached only when the line-up is absent or holds no lead.
    for (const auto& [id, hero] : g_User.heros) {
        if (isLeadHero(hero.type)) {
            return &hero;
        }
    }
    return nullptr;
}

std::string leadBodyImage(const OwnedHero* hero) {
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
    return row != nullptr ? row->imageBody : std::string();
}

std::vector<const OwnedHero*> lineupLeadFirst() {
    std::vector<const OwnedHero*> members;
    if (!g_User.team) {
        return members;
    }
    for (const auto& [position, hero] : *g_User.team) {
        if (hero != nullptr) {
            members.push_back(hero);
        }
    }
    const auto lead =
        std::ranges::find_if(members, [](const OwnedHero* hero) { return isLeadHero(hero->type); });
    if (lead != members.end()) {
        // A rotation, not a swap, keeps the others in order: A, B, Lead, C becomes Lead, A, B, C.
        std::rotate(members.begin(), lead, lead + 1);
    }
    return members;
}

int playerLevel() {
    return g_User.team ? g_User.getLevel().value_or(0) : 0;
}
