#pragma once

// What the lead wash page reads off the player record: the lead's two forms, the deity-lead
// rows of its thresholds and caps, and the pending wash result as far as the caps let it take
// effect. Keep and discard weigh that effective change.

#include "CH/ch_common/DeityLead.h"
#include "client/user/UserEntries.h"
#include "client/utils/tips/TipEntry.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/config/Rows.h"

#include <optional>

inline constexpr TipId kTipLeadRowMissing = 29000;
inline constexpr TipId kTipDiscardBetter = 29002;
inline constexpr TipId kTipKeepWorse = 29004;

// The lead's row and the row of its next form; at its final form (no `upgrade`, or one without
// a row) the current row stands in for the next.
struct LeadForms {
    const HeroRow* current = nullptr;
    const HeroRow* next = nullptr;

    bool isFinal() const { return current == next; }
    // The next form's quality; the thresholds of ascending are read at it.
    int thresholdQuality() const { return next->quality; }
    // The caps: the next form's quality, one above the current one at the final form.
    int capQuality() const { return isFinal() ? current->quality + 1 : next->quality; }
};

// Nothing for a lead type without a row.
std::optional<LeadForms> leadForms(const OwnedHero& lead);

// The pending change of each stat, no more than the room left under its cap; a loss passes.
LeadClassAttribute effectiveChange(const LeadClassAttribute& accumulated, const LeadClassAttribute& pending,
                                   const DeityLeadRow& caps);

// The server holds a result: some stat of it is not zero. Keep and discard are offered then,
// also when the caps leave none of it any effect, since the server washes no more until the
// result is kept or discarded.
bool isResultPending(const LeadClassAttribute& pending);

// floor(hit points / 5) + attack + defence.
int washScore(const LeadClassAttribute& effective);

// The confirmation asked before keeping (true) or discarding (false): discarding a gain and
// keeping a loss ask; nothing when it is sent at once.
std::optional<TipId> saveConfirmation(bool keep, const LeadClassAttribute& effective);
