/*
 * Works out the lead's forms, the capped effect of a wash result and whether to ask before
 * settling it, from its arguments and the hero table alone.
 */
#include "client/pages/wash/LeadWashRules.h"

#include "common/logic/config/GameData.h"

#include <algorithm>
#include <cmath>

namespace {

// With 480 gained and a cap of 500, a pending 35 becomes 20, while a pending -12 stays -12.
double capped(double accumulated, double pending, double cap) {
    return pending < 0 ? pending : std::min(pending, cap - accumulated);
}

} // namespace

std::optional<LeadForms> leadForms(const OwnedHero& lead) {
    const HeroRow* current = g_heroConfig.find(lead.type);
    if (current == nullptr) {
        return std::nullopt;
    }
    // Falling back to the current row makes both pointers equal, which is what isFinal tests.
    const HeroRow* next = current->upgrade != 0 ? g_heroConfig.find(current->upgrade) : nullptr;
    return LeadForms{current, next != nullptr ? next : current};
}

LeadClassAttribute effectiveChange(const LeadClassAttribute& accumulated, const LeadClassAttribute& pending,
                                   const DeityLeadRow& caps) {
    return {capped(accumulated.hp, pending.hp, caps.maxHp), capped(accumulated.atk, pending.atk, caps.maxAtk),
            capped(accumulated.def, pending.def, caps.maxDef)};
}

bool isResultPending(const LeadClassAttribute& pending) {
    return pending.hp != 0 || pending.atk != 0 || pending.def != 0;
}

int washScore(const LeadClassAttribute& effective) {
    // Rounds hit points down, also below zero: -12 gives -3, so with attack 3 and defence 1 the
    // score is 1.
    return static_cast<int>(std::floor(effective.hp / 5) + effective.atk + effective.def);
}

std::optional<TipId> saveConfirmation(bool keep, const LeadClassAttribute& effective) {
    const int score = washScore(effective);
    if (keep && score < 0) {
        return kTipKeepWorse;
    }
    if (!keep && score > 0) {
        return kTipDiscardBetter;
    }
    return std::nullopt;
}
