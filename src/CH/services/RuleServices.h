#pragma once

// What a rule sheet fetches itself rather than taking as an argument: the distribution
// channel and the platform's plain uniform generator. The local calendar comes from the
// host clocks (platform/host/core/Clock.h), which tests replace in the same way.
//
// These are process services of the rule sheets, never of a battle: battles draw only
// from their own seeded generator.

#include <functional>
#include <optional>
#include <string>

// The app-store or platform build the host names at start-up; absent on desktop builds.
extern std::optional<std::string> g_appChannel;

// A whole number from lo to hi, each with the same chance. An empty range (hi < lo) gives
// 0, which names no element of a 1-based list. Callers may index a list of hi elements with
// it: the answer of a replaced source is held within the range too.
int ruleRandom(int lo, int hi);

using RuleRandomSource = std::function<int(int lo, int hi)>;

// Starts the default source (a generator seeded with the given number; start-up seeds it
// with the current time in seconds).
void seedRuleRandom(double seed);

// Replaces the source (tests script their draws); returns the previous one. An empty source
// restores the default.
RuleRandomSource setRuleRandomSource(RuleRandomSource source);
