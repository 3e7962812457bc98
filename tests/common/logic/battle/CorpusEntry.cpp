/*
 * Condenses a finished battle into an outcome that can be stored and compared, and turns corpus
 * entries into JSON and back. Each action contributes a short tag and the whole course one digest.
 * A comparison first asks whether the outcomes are equal, and only on a mismatch walks the tags to
 * explain where the run departed.
 */
#include "CorpusEntry.h"

#include "common/logic/battle/BattleDigest.h"

#include <cstdio>

namespace test {

namespace {

// Pads with zeros on the left, so hex(0xab, 4) gives "00ab". The buffer holds 16 digits and the
// terminator, so digits must not exceed 16. A value needing more digits would lose its last ones,
// which is why tagOf() masks first.
std::string hex(std::uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return std::string(text, static_cast<std::size_t>(digits));
}

// Keeps the low 16 bits of the action's digest. Different actions can share a tag, so equal tags
// alone don't prove equal runs.
std::string tagOf(const BattleAction& action) {
    return hex(actionDigest(action) & 0xffff, 4);
}

const char* kindName(BattleActionKind kind) {
    switch (kind) {
    case BattleActionKind::skill:
        return "skill";
    case BattleActionKind::delaySkill:
        return "projectile";
    case BattleActionKind::removeBuff:
        return "buff removal";
    case BattleActionKind::poisoning:
        return "poison tick";
    }
    return "?";
}

std::string describe(const BattleAction& action) {
    std::string text = std::string(kindName(action.kind)) + " of cell " + std::to_string(action.pos) +
                       " at " + std::to_string(static_cast<long long>(action.time)) + " ms";
    if (action.kind == BattleActionKind::skill || action.kind == BattleActionKind::delaySkill) {
        text += ", skill " + std::to_string(action.skill.id);
    }
    return text;
}

} // namespace

CorpusOutcome outcomeOf(const clsBattle& battle) {
    CorpusOutcome outcome;
    // 0 stands for a battle without a result yet.
    outcome.result = battle.result() ? static_cast<int>(*battle.result()) : 0;
    outcome.time = battle.curTime();
    outcome.actions = battle.battleRecord().actions.size();
    outcome.digest = hex(battle.digest(), 16);
    for (const BattleAction& action : battle.battleRecord().actions) {
        outcome.tags += tagOf(action);
    }
    return outcome;
}

std::optional<std::string> describeDifference(const CorpusOutcome& expected, const clsBattle& battle) {
    const CorpusOutcome actual = outcomeOf(battle);
    if (actual == expected) {
        return std::nullopt;
    }
    const auto& actions = battle.battleRecord().actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Each tag takes four characters, so action i starts at i * 4. With 8 characters expected,
        // action 2 finds nothing and gets "none", which no tag can equal, so a surplus action is
        // reported as the difference.
        const std::string want = i * 4 < expected.tags.size() ? expected.tags.substr(i * 4, 4) : "none";
        if (tagOf(actions[i]) != want) {
            return "the first action that differs is #" + std::to_string(i) + ": " + describe(actions[i]) +
                   " (expected tag " + want + ", got " + tagOf(actions[i]) + ")";
        }
    }
    // Reached only when the tags of all actions in the run matched, so a lower count means that
    // the run ended early.
    if (actions.size() < expected.actions) {
        return "the run stops after " + std::to_string(actions.size()) + " actions of " +
               std::to_string(expected.actions);
    }
    // What remains is a difference in result, time or digest that the tags didn't show.
    return "same actions, but result " + std::to_string(actual.result) + " at " +
           std::to_string(static_cast<long long>(actual.time)) + " ms (expected " +
           std::to_string(expected.result) + " at " + std::to_string(static_cast<long long>(expected.time)) +
           " ms), digest " + actual.digest;
}

// The expected outcome is added to the scenario's own object, under a key of its own, so
// corpusEntryFromJson() can hand the same object to scenarioFromJson().
nlohmann::json toJson(const CorpusEntry& entry) {
    nlohmann::json json = toJson(entry.scenario);
    json["expected"] = {{"result", entry.expected.result},
                        {"time", entry.expected.time},
                        {"actions", entry.expected.actions},
                        {"digest", entry.expected.digest},
                        {"tags", entry.expected.tags}};
    return json;
}

CorpusEntry corpusEntryFromJson(const nlohmann::json& json) {
    CorpusEntry entry;
    entry.scenario = scenarioFromJson(json);
    // at() throws when a key is absent, so an incomplete entry fails to load instead of being
    // compared against defaults.
    const nlohmann::json& expected = json.at("expected");
    entry.expected.result = expected.at("result").get<int>();
    entry.expected.time = expected.at("time").get<double>();
    entry.expected.actions = expected.at("actions").get<std::size_t>();
    entry.expected.digest = expected.at("digest").get<std::string>();
    entry.expected.tags = expected.at("tags").get<std::string>();
    return entry;
}

} // namespace test
