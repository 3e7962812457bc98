/*
 * Draws whole numbers for the rules from a replaceable source, falling back to a seeded default
 * generator while none is set. Both live in function statics built at first use, so they also work
 * while other globals are being initialised.
 */
#include "CH/services/RuleServices.h"

#include "platform/host/core/Log.h"
#include "platform/host/core/Random.h"

#include <algorithm>
#include <string>
#include <utility>

std::optional<std::string> g_appChannel;

namespace {

host::Random& defaultGenerator() {
    static host::Random generator(0);
    return generator;
}

RuleRandomSource& source() {
    static RuleRandomSource s;
    return s;
}

} // namespace

int ruleRandom(int lo, int hi) {
    if (!source()) {
        return defaultGenerator().range(lo, hi);
    }
    // Callers index with the draw: a replaced source is held to the default's answers.
    const int drawn = source()(lo, hi);
    // Has to come before the clamp, which is undefined when hi is below lo.
    if (hi < lo) {
        return 0;
    }
    if (drawn < lo || drawn > hi) {
        host::logLine("ruleRandom: the source answered " + std::to_string(drawn) + " for " +
                      std::to_string(lo) + " to " + std::to_string(hi) + "; held within the range");
        return std::clamp(drawn, lo, hi);
    }
    return drawn;
}

// Reseeding leaves a replaced source in place.
void seedRuleRandom(double seed) {
    defaultGenerator() = host::Random(seed);
}

RuleRandomSource setRuleRandomSource(RuleRandomSource s) {
    return std::exchange(source(), std::move(s));
}
