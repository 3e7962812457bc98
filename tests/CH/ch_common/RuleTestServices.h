#pragma once

// Test doubles for what the rule sheets fetch themselves: a scripted random source and a
// distribution channel, each restored when the double goes away.

#include "CH/services/RuleServices.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Answers ruleRandom with the given draws in order and records the ranges asked. Once the
// script is spent it answers the low end of the range.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> draws = {}) : draws_(draws.begin(), draws.end()) {
        previous_ = setRuleRandomSource([this](int lo, int hi) {
            asked_.emplace_back(lo, hi);
            if (draws_.empty()) {
                return lo;
            }
            const int next = draws_.front();
            draws_.pop_front();
            return next;
        });
    }
    ~ScriptedRandom() { setRuleRandomSource(std::move(previous_)); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    const std::vector<std::pair<int, int>>& asked() const { return asked_; }

private:
    std::deque<int> draws_;
    std::vector<std::pair<int, int>> asked_;
    RuleRandomSource previous_;
};

class ChannelOverride {
public:
    explicit ChannelOverride(std::optional<std::string> channel) : previous_(std::move(g_appChannel)) {
        g_appChannel = std::move(channel);
    }
    ~ChannelOverride() { g_appChannel = std::move(previous_); }
    ChannelOverride(const ChannelOverride&) = delete;
    ChannelOverride& operator=(const ChannelOverride&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace test
