// Plays each action at once: hit points, death marks and buffs go to the cards as the record
// says, and the action is finished in the same call.

#include "client/object/effect/Effect.h"
#include "client/scene/battle/Battlescene.h"
#include "common/logic/battle/BattleAction.h"

#include <algorithm>
#include <cmath>

namespace {

// Applies one target's result to its card, and the suck and refelect amounts to the actor. Missing
// values count as 0. With a card at 500, damage 120 and suck 30, the card ends at 380 and the
// actor gains 30.
void land(clsBattlescene& scene, clsBattleObject& actor, const TargetResult& target) {
    const auto found = scene.battleObjects.find(target.pos);
    // hit is optional, so comparing it with true drops both a miss and a target without an
    // outcome.
    if (found == scene.battleObjects.end() || target.hit != true) {
        return;
    }
    clsBattleObject& card = *found->second;
    card.hp -= target.damage.value_or(0);
    card.hp += target.heal.value_or(0);
    actor.hp += target.suck.value_or(0);
    actor.hp -= target.refelect.value_or(0);
    // Death is taken from the record and not worked out from hp.
    if (target.dead == true) {
        card.isDead = true;
    }
    if (target.refelectDead == true) {
        actor.isDead = true;
    }
    if (target.addbuffid.value_or(0) > 0) {
        card.addBuff(*target.addbuffid);
    }
    card.onTick(0);
}

} // namespace

// A null action, or one whose actor has no card, is dropped before the count changes. Otherwise
// the count goes up and down again within this call.
void clsBattlescene::playAction(const BattleAction* action) {
    if (!action) {
        return;
    }
    const auto found = battleObjects.find(action->pos);
    if (found == battleObjects.end()) {
        return;
    }
    clsBattleObject& actor = *found->second;
    ++actionCount;
    switch (action->kind) {
    case BattleActionKind::removeBuff:
        actor.removeBuff(action->removeBuffId);
        break;
    case BattleActionKind::poisoning:
        // A negative value counts as 0, so poisoning cannot raise hp: 5 takes 5 and -5 takes
        // nothing.
        actor.hp -= std::max(0.0, action->poisoningValue);
        break;
    case BattleActionKind::skill:
    case BattleActionKind::delaySkill:
        bStartFighting = true;
        for (const SkillGroup& group : action->skill.groups) {
            for (const TargetResult& target : group.targets) {
                land(*this, actor, target);
            }
        }
        break;
    }
    actor.onTick(0);
    --actionCount;
}

void clsBattlescene::showNumber(NumberType kind, double value, engine::Vec2 point) {
    auto number = std::make_shared<clsNumber>();
    number->initWithType(kind);
    // Fractions are cut for display: 12.8 is shown as 12.
    number->setValue(std::floor(value));
    number->setPosition(point);
    addEffect(number);
    number->play();
}

void clsBattlescene::showEffect(int effectId, engine::Vec2 point, double rotation, int movement) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(point);
    if (rotation != 0) {
        effect->setRotation(rotation);
    }
    addEffect(effect);
    effect->play(movement);
}

// No flight is drawn: the arrival callback runs before this call returns, and an empty one is
// skipped.
void clsBattlescene::showFly(int, engine::Vec2, engine::Vec2, std::function<void()> onArrival, double, int) {
    if (onArrival) {
        onArrival();
    }
}

void clsBattlescene::showSpace(int effectId, engine::Vec2 point) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(point);
    // The child count serves as the z order: 0 for the first effect, 1 for the second, so a later
    // one lies above.
    spaceLayer->addChild(effect, static_cast<int>(spaceLayer->children().size()));
    effect->play();
}

void clsBattlescene::shakeScene() {}

void clsBattlescene::showLastHitted(int) {
    // While the flag is set, further calls change nothing.
    if (bshowLastHitteded) {
        return;
    }
    bshowLastHitteded = true;
    bShakeLocked = true;
}
