#pragma once

// One battle of the committed corpus: the scenario and what its run gave (result, end time,
// number of actions, the course's digest and a 16-bit tag per action, so that a mismatch
// names the first action that differs).

#include "BattleScenario.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace test {

struct CorpusOutcome {
    int result = 0;
    double time = 0;
    std::size_t actions = 0;
    std::string digest; // 16 hexadecimal digits
    std::string tags;   // 4 hexadecimal digits per action

    friend bool operator==(const CorpusOutcome&, const CorpusOutcome&) = default;
};

struct CorpusEntry {
    BattleScenario scenario;
    CorpusOutcome expected;
};

// The outcome of a decided battle run with recording on.
CorpusOutcome outcomeOf(const clsBattle& battle);
// Where a run's outcome departs from the expected one, or nothing when they agree.
std::optional<std::string> describeDifference(const CorpusOutcome& expected, const clsBattle& battle);

nlohmann::json toJson(const CorpusEntry& entry);
CorpusEntry corpusEntryFromJson(const nlohmann::json& json);

} // namespace test
