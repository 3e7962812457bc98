// The scene's playback of the action record and its display operations.

#include "client/object/effect/Effect.h"
#include "client/object/number/Number.h"
#include "client/scene/battle/BattlePlaybackAction.h"
#include "client/scene/battle/BattlePlaybackCards.h"
#include "client/scene/battle/BattlePlaybackTiming.h"
#include "client/scene/battle/Battlescene.h"
#include "common/logic/battle/BattleAction.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystem.h"

#include <cmath>

using namespace playback;

namespace {

constexpr double kSpaceFadeIn = 0.2;
constexpr int kTrailZ = 9999;
constexpr double kShakeRate = 2;
constexpr double kZoomScale = 1.5;
constexpr double kZoomSeconds = 0.1;
constexpr double kZoomHold = 0.2;
constexpr double kSlowScale = 0.3;

} // namespace

void clsBattlescene::playAction(const BattleAction* action) {
    if (action == nullptr) {
        return;
    }
    clsBattleObject* actor = cardAt(*this, action->pos);
    if (actor == nullptr) {
        return;
    }
    ++actionCount;
    switch (action->kind) {
    case BattleActionKind::removeBuff:
        actor->removeBuff(action->removeBuffId);
        --actionCount;
        return;
    case BattleActionKind::poisoning:
        if (action->poisoningValue > 0) {
            actor->hp -= action->poisoningValue;
            showNumber(NumberTypePoisioning, shownAmount(action->poisoningValue),
                       {actor->position.x, actor->position.y + numberJitter()});
        }
        actor->onTick(0);
        --actionCount;
        return;
    case BattleActionKind::skill:
    case BattleActionKind::delaySkill:
        BattlePlaybackAction::play(*this, *action);
        return;
    }
}

void clsBattlescene::showNumber(NumberType kind, double value, engine::Vec2 point) {
    auto number = std::make_shared<clsNumber>();
    number->initWithType(kind);
    number->setPosition(point);
    number->setValue(std::floor(value));
    number->play();
    addEffect(number);
}

void clsBattlescene::showEffect(int effectId, engine::Vec2 point, double rotation, int movement) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(point);
    if (rotation != 0) {
        effect->setRotation(rotation);
    }
    effect->play(movement);
    addEffect(effect);
}

void clsBattlescene::showFly(int effectId, engine::Vec2 from, engine::Vec2 to,
                             std::function<void()> onArrival, double seconds, int pause) {
    auto fly = std::make_shared<clsEffect>();
    fly->initWithType(effectId);
    fly->setPosition(from);
    const EffectRow* row = fly->data();
    const bool particles = fly->srcType() == EffectTypePartile;
    if (!particles) {
        fly->setRotation(row != nullptr && row->rotation != 0 ? row->rotation : projectileAngle(from, to));
    }
    fly->runAction(engine::sequence(engine::moveTo(seconds, to), engine::callFunc(std::move(onArrival)),
                                    engine::removeSelf()));
    fly->play();
    engine::NodePtr trail;
    if (row != nullptr && !particles && namesParticleTrail(row->imagePath)) {
        auto system = engine::ParticleSystem::create(row->imagePath);
        system->setAutoRemoveOnFinish(false);
        system->setPositionType(engine::ParticlePositionType::Free);
        system->setPosition(from);
        if (row->scale != 0) {
            system->setScale(row->scale / 100);
        }
        system->runAction(engine::sequence(engine::moveTo(seconds, to), engine::removeSelf()));
        trail = system;
    }
    // An unstaged flight waits out a staging frozen with the field.
    const bool frozen = bPause && pause <= 0;
    for (const engine::NodePtr& node : {engine::NodePtr(fly), trail}) {
        if (node == nullptr) {
            continue;
        }
        addFly(node, pause);
        if (node == trail) {
            node->setLocalZOrder(kTrailZ);
        }
        if (frozen) {
            node->pause();
        }
    }
}

void clsBattlescene::showSpace(int effectId, engine::Vec2 point) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(point);
    effect->setOpacity(0);
    effect->play();
    spaceLayer->addChild(effect, static_cast<int>(spaceLayer->children().size()));
    effect->runAction(engine::fadeIn(kSpaceFadeIn));
}

void clsBattlescene::shakeScene() {
    if (bShaked || bShakeLocked) {
        return;
    }
    bShaked = true;
    std::vector<engine::ActionPtr> steps;
    for (const ShakeStep& step : kShakeSteps) {
        steps.push_back(engine::easeOut(engine::moveBy(step.seconds, {step.dx, 0}), kShakeRate));
    }
    steps.push_back(engine::place({0, 0}));
    steps.push_back(engine::callFunc([this] { bShaked = false; }));
    runAction(engine::sequence(std::move(steps)));
}

void clsBattlescene::showLastHitted(int cell) {
    if (bshowLastHitteded) {
        return;
    }
    bshowLastHitteded = true;
    bShakeLocked = true;
    setScale(1);
    setPosition(0, 0);
    engine::director().scheduler().setTimeScale(kSlowScale);
    auto back = [this] {
        restoreChosenSpeed();
    };
    if (bPause) {
        runAction(engine::sequence(engine::delayTime(kZoomHold), engine::callFunc(back)));
        return;
    }
    // The scene scales about its lower-left corner; the move keeps the window's centre still.
    const engine::Size window = engine::director().winSize();
    const engine::Vec2 centreShift{window.width / 2 * (1 - kZoomScale), window.height / 2 * (1 - kZoomScale)};
    runAction(engine::sequence(
        engine::spawn(engine::scaleTo(kZoomSeconds, kZoomScale),
                      engine::moveTo(kZoomSeconds, zoomPoint(cell, window) + centreShift)),
        engine::delayTime(kZoomHold), engine::callFunc(back),
        engine::spawn(engine::scaleTo(kZoomSeconds, 1), engine::moveTo(kZoomSeconds, {0, 0}))));
}
