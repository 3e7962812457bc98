/*
 * Turns skill rows and effect numbers into times, amounts, cells and angles, without touching a
 * scene. A skill effect's harm list becomes a HitTiming, which hitSequence spreads into strike
 * times, and finishDelay then takes the longest of those sequences. Rows are read defensively:
 * missing or non-finite numbers fall back to defaults and negative times to zero.
 */
#include "client/scene/battle/BattlePlaybackTiming.h"

#include "CH/services/RuleServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::optional<SkillStyle> skillStyleOf(int type) {
    if (type < static_cast<int>(SkillStyle::OnTheSpot) ||
        type > static_cast<int>(SkillStyle::FullScreenEffect)) {
        return std::nullopt;
    }
    return static_cast<SkillStyle>(type);
}

namespace playback {

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kSideSize = 6;
constexpr int kMaxJitter = 50;

// A short list, a NaN or an infinity reads as 0, so the cast to int in hitTimingOf gets a finite
// number.
double harmAt(const std::vector<double>& harm, std::size_t index) {
    return index < harm.size() && std::isfinite(harm[index]) ? harm[index] : 0;
}

} // namespace

HitTiming hitTimingOf(const SkillEffect* effect) {
    if (effect == nullptr) {
        return {};
    }
    const std::vector<double>& harm = effect->harm;
    HitTiming timing;
    timing.first = std::max(0.0, harmAt(harm, 0)) / kMsPerSecond;
    timing.gap = std::max(0.0, harmAt(harm, 1)) / kMsPerSecond;
    // A row without a hit count still lands once: its amounts must reach the cards.
    timing.hits = std::max(1, static_cast<int>(std::min(harmAt(harm, 2), 1000.0)));
    timing.shake = harmAt(harm, 3) > 0;
    return timing;
}

// With first 0.3, gap 0.2, three hits and a final blow, the zoom runs at 0.3 and the strikes at
// 0.45, 0.65 and 0.85, which is also the length. A delayed hit would start the same row at 0.
HitSequence hitSequence(const HitTiming& timing, bool delayedHit, bool finalBlow) {
    HitSequence sequence;
    double at = delayedHit ? 0 : timing.first;
    if (finalBlow) {
        sequence.finalBlowAt = at;
        at += kFinalBlowHold;
    }
    for (int strike = 1; strike <= timing.hits; ++strike) {
        if (strike > 1) {
            at += timing.gap;
        }
        sequence.strikeAt.push_back(at);
    }
    sequence.length = at;
    return sequence;
}

double finishDelay(const std::vector<HitSequence>& sequences, bool fieldPaused) {
    double longest = 0;
    for (const HitSequence& sequence : sequences) {
        longest = std::max(longest, sequence.length);
    }
    return longest + (fieldPaused ? kPausedExtraWait : 0);
}

bool isStaged(const SkillRow& row) {
    return row.pause > 0;
}

double leadSeconds(const SkillRow& row) {
    // An unknown type gives an empty optional, which equals no style, so such a row leads only
    // when it is staged.
    return isStaged(row) || skillStyleOf(row.type) == SkillStyle::EffectOnTargets ? kStagedLeadSeconds : 0;
}

// A recorded 200 ms gives 0.3 s, an absent or non-finite time 0.45 s, and a negative one just the
// 0.1 s margin.
double flightSeconds(std::optional<double> delayMs) {
    const double ms = delayMs && std::isfinite(*delayMs) ? std::max(0.0, *delayMs) : kDefaultFlightMs;
    return ms / kMsPerSecond + kFlightMargin;
}

double strikeAmount(double total, int hits) {
    return total / std::max(1, hits);
}

double shownAmount(double amount) {
    return std::max(1.0, amount);
}

// One target on the player's side rules out the whole group, even after a dead enemy was found.
// With dead targets in cells 2 and 5 and one enemy standing, the answer is 5.
std::optional<int> lastHitCell(const SkillGroup& group, bool finalWave, int standingEnemies) {
    if (!finalWave) {
        return std::nullopt;
    }
    std::optional<int> cell;
    for (const TargetResult& target : group.targets) {
        if (target.pos > kSideSize) {
            return std::nullopt;
        }
        if (target.dead.value_or(false)) {
            if (standingEnemies > 1) {
                return std::nullopt;
            }
            cell = target.pos;
        }
    }
    return cell;
}

// The scene moves opposite to the column: in an 800 by 600 window cell 1 gives (200, -150), cell 5
// (0, -150) and cell 6 (-200, -150).
engine::Vec2 zoomPoint(int cell, engine::Size window) {
    const int column = (cell - 1) % 3; // 0 left, 1 middle, 2 right
    return {window.width / 4 * (1 - column), -window.height / 4};
}

// The x difference goes first in atan2, which measures from up instead of from the right: straight
// up is 0, right 90, left -90.
double projectileAngle(engine::Vec2 from, engine::Vec2 to) {
    return std::atan2(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi;
}

bool namesParticleTrail(std::string_view imagePath) {
    return imagePath.find("plist", 1) != std::string_view::npos;
}

double numberJitter() {
    if (ruleRandom(1, 2) == 1) {
        return 0;
    }
    return -ruleRandom(1, kMaxJitter);
}

} // namespace playback
