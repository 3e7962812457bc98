#include "CH/services/RuleServices.h"

#include "platform/host/core/Random.h"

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
    if (source()) {
        return source()(lo, hi);
    }
    return defaultGenerator().range(lo, hi);
}

void seedRuleRandom(double seed) {
    defaultGenerator() = host::Random(seed);
}

RuleRandomSource setRuleRandomSource(RuleRandomSource s) {
    return std::exchange(source(), std::move(s));
}
