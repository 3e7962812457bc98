/*
 * Tells whether a combination is active by looking up its row and testing the collection against
 * it.
 */
#include "common/logic/base/HeroMatch.h"

#include "common/logic/config/GameData.h"

bool isMatchHeroActive(int heroMatchId, const HeroCollection* collection) {
    const HeroMatchRow* match = g_heroMatchDataConfig.find(heroMatchId);
    if (collection == nullptr || match == nullptr) {
        return false;
    }
    for (const HeroRow* hero : match->matchHero) {
        if (!collection->contains(hero->id)) {
            return false;
        }
    }
    // An empty list passes the loop without a test, so the count decides here.
    if (match->matchHero.empty()) {
        return static_cast<int>(collection->size()) >= match->matchCount;
    }
    return true;
}
