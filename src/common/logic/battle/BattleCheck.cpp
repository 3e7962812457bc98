/*
 * Decides whether a client's claim matches the battle it describes. The claim first passes a cheap
 * shape check that runs nothing. Its presses are then handed to the battle, which runs to its end,
 * and the claim this run makes is compared with the client's. A shape error gives `refused`, a
 * difference after the run gives `failed`, and both carry a reason that is also logged.
 */
#include "common/base/Convert.h"
#include "common/logic/battle/Battle.h"
#include "platform/host/core/Log.h"

#include <cmath>
#include <string>

namespace {

constexpr double kStep = 100;

// Clock values of a battle: whole steps from 0.
bool isStepTime(double time) {
    // The finite test comes first because `fmod` of an infinity is NaN. 300 passes; 250 leaves 50
    // and is rejected.
    return std::isfinite(time) && time >= 0 && std::fmod(time, kStep) == 0;
}

std::string number(double value) {
    return std::isfinite(value) ? std::to_string(static_cast<long long>(toint(value))) : "not a number";
}

// What makes a claim malformed: it could not have come from a battle of this limit.
std::optional<std::string> findMalformation(const BattleClaim& claim, double latestTime) {
    if (!std::isfinite(claim.randomseed)) {
        return "the seed is not a number";
    }
    if (claim.result < static_cast<int>(Enum_Result::Win) ||
        claim.result > static_cast<int>(Enum_Result::End)) {
        return "result " + std::to_string(claim.result) + " is no battle result";
    }
    if (!isStepTime(claim.time) || claim.time > latestTime) {
        return "time " + number(claim.time) + " is no clock of this battle";
    }
    if (!claim.digest) {
        return "the claim carries no digest";
    }
    // At most one hero ultimate is cast per tick, so the presses are whole ticks in strictly
    // rising order, none before the first tick and none after the end.
    double previous = 0;
    // `previous` starts at 0, below the earliest press allowed, so the first press meets the order
    // test too. Two presses at 300 are refused: equal times do not rise.
    for (const SpAtkOpt& press : claim.spAtkOpts) {
        if (!isHeroCell(press.pos) || !isValidCell(press.pos)) {
            return "a press names cell " + std::to_string(press.pos) + ", no hero cell";
        }
        if (!isStepTime(press.time) || press.time < kStep || press.time > claim.time) {
            return "a press at " + number(press.time) + " lies outside the battle";
        }
        if (press.time <= previous) {
            return "the presses are not in rising time order";
        }
        previous = press.time;
    }
    return std::nullopt;
}

// The first field in which the claim differs from the one this run makes.
std::optional<std::string> firstDifference(const BattleClaim& claim, const BattleClaim& expected) {
    // The order of the tests picks the reason reported. The digest comes last, so it is named only
    // when every other field agrees. Numbers are compared exactly, without a tolerance.
    if (claim.randomseed != expected.randomseed) {
        return "the seed differs";
    }
    if (claim.result != expected.result) {
        return "the result differs: claimed " + std::to_string(claim.result) + ", ran " +
               std::to_string(expected.result);
    }
    if (claim.time != expected.time) {
        return "the time differs: claimed " + number(claim.time) + ", ran " + number(expected.time);
    }
    if (claim.spAtkOpts != expected.spAtkOpts) {
        return "the presses differ";
    }
    if (claim.battleType != expected.battleType) {
        return "the battle type differs";
    }
    if (claim.storyMode != expected.storyMode) {
        return "the story mode differs";
    }
    if (claim.digest != expected.digest) {
        return "the course differs from the claimed digest";
    }
    return std::nullopt;
}

// `result` and `time` keep their default 0, since no run stands behind a refusal. The reason is
// logged before it is moved from.
CheckOutcome refuse(std::string reason) {
    host::logLine("battle claim refused: " + reason);
    CheckOutcome outcome;
    outcome.verdict = CheckVerdict::refused;
    outcome.reason = std::move(reason);
    return outcome;
}

} // namespace

CheckOutcome clsBattle::S_Check(const BattleClaim& claim) {
    // The run must start at the first tick; a battle that has already ticked cannot replay the
    // claim's early presses.
    if (role_ != Role::server || ticks_ != 0) {
        return refuse("the battle was not set up for a check");
    }
    // The latest clock a claim may carry: with a limit of 90000 ms, (900 + 10) * 100 = 91000.
    const double latestTime = (toint(endTime_ / kStep) + kTicksPastLimit) * kStep;
    if (std::optional<std::string> malformation = findMalformation(claim, latestTime)) {
        return refuse(*malformation);
    }
    // Must precede the run, which takes its presses from here. The claim keeps its own list for
    // the comparison below.
    setDuePresses(claim.spAtkOpts);
    runToEnd();

    CheckOutcome outcome;
    outcome.result = result_ ? static_cast<int>(*result_) : 0;
    outcome.time = curTime_;
    std::optional<std::string> mismatch;
    // The two press faults are tested first because they say more than the general "the presses
    // differ" would.
    if (idlePresses_ > 0) {
        mismatch = "a claimed press cast no ultimate";
    } else if (!duePresses_.empty()) {
        mismatch = "a claimed press came after the end";
    } else {
        // `this->` is needed because the parameter hides the method. The call is virtual, so the
        // battle kind supplies its own claim.
        mismatch = firstDifference(claim, this->claim());
    }
    if (mismatch) {
        host::logLine("战斗结果校验失败1");
        host::logLine(*mismatch);
        outcome.verdict = CheckVerdict::failed;
        outcome.reason = std::move(*mismatch);
        return outcome;
    }
    outcome.verdict = CheckVerdict::passed;
    return outcome;
}
