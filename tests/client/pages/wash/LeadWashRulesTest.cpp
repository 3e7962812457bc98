// The pending wash result as the caps let it take effect, whether it is offered for keeping,
// and which of keep and discard ask first.

#include "client/pages/wash/LeadWashRules.h"

#include <gtest/gtest.h>

namespace {

// The row of quality 2: caps 240, 48, 43.
const DeityLeadRow kCaps = *ch_getDeityLeadInfo(2, 30);

// The first two stat sets go in and the rest is expected. An empty onKeep or onDiscard means that
// choice asks nothing.
struct Case {
    const char* what;
    LeadClassAttribute accumulated;
    LeadClassAttribute pending;
    LeadClassAttribute effective;
    bool offered;
    std::optional<TipId> onKeep;
    std::optional<TipId> onDiscard;
};

TEST(LeadWashRules, PendingResultsAreCappedOfferedAndWeighed) {
    const Case cases[] = {
        {"a gain takes only the room under its cap; a loss passes",
         {140, 0, 0},
         {300, -5, 0},
         {100, -5, 0},
         true,
         std::nullopt,
         kTipDiscardBetter},
        {"hit points +4 weigh nothing", {}, {4, 0, 0}, {4, 0, 0}, true, std::nullopt, std::nullopt},
        {"hit points +5 weigh one", {}, {5, 0, 0}, {5, 0, 0}, true, std::nullopt, kTipDiscardBetter},
        {"a net loss asks before keeping", {}, {5, 1, -3}, {5, 1, -3}, true, kTipKeepWorse, std::nullopt},
        {"every stat at its cap still offers the result",
         {240, 48, 43},
         {25, 5, 5},
         {0, 0, 0},
         true,
         std::nullopt,
         std::nullopt},
        {"no result", {10, 1, 1}, {0, 0, 0}, {0, 0, 0}, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caps are applied to what is already kept: in the first row hit points have 240 - 140 =
        // 100 left, so 300 becomes 100, while the attack change of -5 passes unchanged.
        const LeadClassAttribute effective = effectiveChange(c.accumulated, c.pending, kCaps);
        EXPECT_EQ(effective, c.effective);
        // The offer is judged on the raw result, not on the capped one. At full caps 25, 5, 5
        // takes effect as 0, 0, 0 and must still be offered.
        EXPECT_EQ(isResultPending(c.pending), c.offered);
        // Both questions weigh the capped change, so a gain that the caps swallow can be discarded
        // without a question.
        EXPECT_EQ(saveConfirmation(true, effective), c.onKeep);
        EXPECT_EQ(saveConfirmation(false, effective), c.onDiscard);
    }
}

} // namespace
