/*
 * Collects what a partner's evolutions cost by walking the ids of its line and merging their
 * materials into one list, in the order in which they first appear.
 */
#include "common/logic/base/Rebirth.h"

#include "common/logic/config/GameData.h"
#include "platform/host/core/Log.h"

#include <algorithm>

std::optional<LootList> getHeroRebirthItem(std::optional<int> heroType, std::optional<int> first,
                                           std::optional<int> last) {
    if (!heroType) {
        host::logLine("heroType is nil");
        return std::nullopt;
    }
    int type = *heroType;
    // Floor division, also for a negative type.
    int lineStart = (type >= 0 ? type / 100 : -((-type + 99) / 100)) * 100;
    int from = first.value_or(lineStart);
    int to = last.value_or(type - 1);
    LootList materials;
    if (type == from) {
        return materials;
    }
    // With explicit bounds in the wrong order, such as 302 to 300, the first form is still read.
    to = std::max(to, from);
    for (int form = from; form <= to; ++form) {
        const HeroRow* hero = g_heroConfig.find(form);
        // Ids in a line may have gaps; a missing form is skipped.
        if (hero == nullptr) {
            continue;
        }
        for (const LootTriple& material : hero->promoteMaterial) {
            auto same = std::find_if(materials.begin(), materials.end(), [&](const LootTriple& held) {
                return held.type == material.type && held.id == material.id;
            });
            if (same != materials.end()) {
                same->count += material.count;
            } else {
                materials.push_back(material);
            }
        }
    }
    return materials;
}
