#pragma once

// One skill or delayed hit on screen, from playAction to its finish step: wind-up, name,
// attack, hits and finish, each continuing its own action (several run at once). Every
// path reaches the finish exactly once: a missing row skips its step, and an armature that
// does not report its end within kLongestArmatureSeconds counts as ended. A staged skill's
// pause of the field is undone at its finish, once, and only by the action that made it.
//
// The steps run from entries and actions of the scene's nodes, which hold the action; they
// end with the scene.

#include "client/scene/battle/BattlePlaybackTiming.h"
#include "common/logic/battle/BattleAction.h"
#include "common/logic/config/Rows.h"
#include "platform/engine/Armature.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class clsBattlescene;
class clsBattleObject;

class BattlePlaybackAction : public std::enable_shared_from_this<BattlePlaybackAction> {
public:
    // Plays a skill or delayed-hit action whose actor card exists (counted by the caller).
    static void play(clsBattlescene& scene, const BattleAction& action);

    BattlePlaybackAction(clsBattlescene& scene, const BattleAction& action);

private:
    void start();
    void windUp();
    void name();
    void attack();
    void attackOnTheSpot(const EffectRow* attackRow);
    void attackWithCard(const EffectRow* attackRow);
    void attackByDash(const EffectRow* attackRow);
    void attackAtTargets(const EffectRow* attackRow);
    void attackFullScreen(const EffectRow* attackRow);
    void hits();
    void strike(const SkillGroup& group, const SkillEffect* effect, int hitCount);
    void land(const TargetResult& target, const SkillEffect* effect, int hitCount);
    void cardAttackEnded(engine::Vec2 from);
    void showActor();
    void finish();

    const SkillEffect* effectOf(const SkillGroup& group) const;
    void keepCard(int cell);
    clsBattleObject* actor() const;
    clsBattleObject* cardOf(int cell) const;
    bool actorIsEnemy() const { return action_.pos <= 6; }
    // The node whose clock runs the steps: the scene for a staged skill, else the background
    // container, so that a staging freezes the unstaged ones.
    engine::Node& clock() const;
    // A one-shot entry of the node (paused with it), so the scene's own actions stay its own.
    void after(engine::Node& on, double seconds, std::function<void()> step);
    // Plays a skill armature once and calls `ended` once: at its movement's end, or when it
    // has not ended within kLongestArmatureSeconds (looping, frozen or removed armatures).
    void playToEnd(const engine::ArmaturePtr& armature, int movement, std::function<void()> ended,
                   double allowance = playback::kLongestArmatureSeconds);

    clsBattlescene& scene_;
    BattleAction action_;
    std::map<int, std::shared_ptr<clsBattleObject>> cards_;
    const SkillRow* row_ = nullptr;
    bool delayed_ = false;
    bool staged_ = false;
    bool pausedField_ = false;
    bool finishFromArmature_ = false;
    double finishDelay_ = 0;
    bool finished_ = false;
};
