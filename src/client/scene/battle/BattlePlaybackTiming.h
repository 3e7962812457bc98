#pragma once

// The timing and the rules of action playback that need no scene: the presentation styles,
// the hit sequences of a skill effect, the final-blow test and zoom point, the projectile's
// angle and the floating numbers' jitter. The scene's playback builds its actions from them.

#include "common/logic/battle/BattleAction.h"
#include "common/logic/config/Rows.h"
#include "platform/engine/Geometry.h"

#include <optional>
#include <string_view>
#include <vector>

// A skill row's `type`: what carries the attack on screen.
enum class SkillStyle : int {
    OnTheSpot = 1,        // the actor's attack effect and animation
    CardAttack = 2,       // a full-screen armature carrying the actor's card
    Dash = 3,             // a copy of the actor's body visits each target
    EffectOnTargets = 4,  // the attack effect shown at the targets
    FullScreenEffect = 5, // a full-screen armature with an empty card
};

// The style of a row type; none for a type outside 1 to 5 (nothing carries the attack).
std::optional<SkillStyle> skillStyleOf(int type);

namespace playback {

inline constexpr int kBlockEffect = 100;
inline constexpr int kMissEffect = 101;
inline constexpr int kTagSkillIntro = 123;
inline constexpr int kTagCardAttack = 234;

inline constexpr double kStagedLeadSeconds = 0.5;
inline constexpr double kNameSeconds = 0.8;
inline constexpr double kArmatureRemoveDelay = 0.1;
inline constexpr double kFinalBlowHold = 0.15;
inline constexpr double kPausedExtraWait = 0.8;
inline constexpr double kDefaultFlightMs = 350;
inline constexpr double kFlightMargin = 0.1;
// A skill armature whose movement has not ended by then counts as ended, so that a looping,
// removed or frozen armature never holds its action (and the scene's end) for ever.
inline constexpr double kLongestArmatureSeconds = 3;

// The harm numbers of a skill effect; an absent effect (unknown row, empty slot) strikes
// once at once without a shake.
struct HitTiming {
    double first = 0; // seconds to the first strike
    double gap = 0;   // seconds between strikes
    int hits = 1;     // at least 1
    bool shake = false;
};
HitTiming hitTimingOf(const SkillEffect* effect);

// One group's hit sequence: the strikes' times from its start, when the final-blow zoom
// runs (if it does), and its length.
struct HitSequence {
    std::vector<double> strikeAt;
    std::optional<double> finalBlowAt;
    double length = 0;
};
// A delayed hit strikes first at once; a final blow holds 0.15 s before the first strike.
HitSequence hitSequence(const HitTiming& timing, bool delayedHit, bool finalBlow);

// From the hits step to the finish: the longest sequence, and 0.8 s more when the field is
// paused at the hits step.
double finishDelay(const std::vector<HitSequence>& sequences, bool fieldPaused);

// From the wind-up to the name step, for a row whose wind-up effect is not 0.
double leadSeconds(const SkillRow& row);
bool isStaged(const SkillRow& row);

// A projectile's flight: its recorded time in ms (350 when absent) plus 0.1 s.
double flightSeconds(std::optional<double> delayMs);

// The amount a strike shows of a target's total, and the number shown for it (at least 1).
double strikeAmount(double total, int hits);
double shownAmount(double amount);

// The cell the final-blow zoom looks at for this group, or none: only in the final wave, for
// a group with no target on the player's side, and when at most one enemy card stands
// (`standingEnemies`); the last target marked dead.
std::optional<int> lastHitCell(const SkillGroup& group, bool finalWave, int standingEnemies);
// Where the scene moves while zoomed on an enemy cell (1 to 6): its column's quarter.
engine::Vec2 zoomPoint(int cell, engine::Size window);

// Degrees (clockwise from up, as the engine turns nodes) that make a projectile face from
// `from` to `to`: one unit for every direction, so a flight to the left points left.
double projectileAngle(engine::Vec2 from, engine::Vec2 to);
// An effect row's image path names a particle trail ("plist" after at least one character).
bool namesParticleTrail(std::string_view imagePath);

// The vertical offset of a floating number: 0 half the time, else -1 to -50, from the
// platform's plain generator (never a battle's).
double numberJitter();

// The ordinary shake: horizontal moves and their seconds, each eased out at rate 2.
struct ShakeStep {
    double dx;
    double seconds;
};
inline constexpr ShakeStep kShakeSteps[] = {{-25, 0.025}, {45, 0.045}, {-35, 0.035}, {25, 0.025},
                                            {-15, 0.015}, {10, 0.01},  {-5, 0.005}};

} // namespace playback
