/*
 * Turns a row of the effect table into a playable sprite. initWithType copies the row, and the
 * row's type picks the builder: atlas frames collected in action_, a particle child or an armature
 * child. play branches on the same type, so it has to follow initWithType. A frame animation that
 * does not loop removes the effect as the last step of its action, while an armature with loops 0
 * goes through the movement callback and a delayed entry.
 */
#include "client/object/effect/Effect.h"

#include "client/utils/Armatures.h"
#include "client/utils/Console.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/resources/ResourceDict.h"

#include <algorithm>

namespace {

// Frame k of an animation: the prefix, k in two digits with a leading zero, ".png".
std::string frameName(const std::string& prefix, int k) {
    return prefix + (k < 10 ? "0" : "") + std::to_string(k) + ".png";
}

} // namespace

void clsEffect::initWithType(int effectId) {
    const EffectRow* row = g_effectConfig.find(effectId);
    if (row == nullptr) {
        echoError("effect data nil " + std::to_string(effectId));
        return;
    }
    type_ = effectId;
    data_ = *row;
    switch (row->type) {
    case EffectTypeFrameAction:
        buildFrameAnimation(*row);
        break;
    case EffectTypePartile:
        addParticles(*row);
        break;
    case EffectTypeArmature:
        addEffectArmature(*row);
        break;
    default:
        echoError("effect " + std::to_string(effectId) + ": unknown type " + std::to_string(row->type));
        break;
    }
    // A zero scale or rotation in the row leaves the sprite's own value. Scale is a percentage:
    // 200 becomes 2.
    if (row->scale != 0) {
        setScale(row->scale / 100);
    }
    if (row->rotation != 0) {
        setRotation(row->rotation);
    }
    // This is the class's own setPosition, so the effect lands on the row's offset rather than on
    // the origin.
    setPosition(engine::Vec2{0, 0});
}

void clsEffect::buildFrameAnimation(const EffectRow& row) {
    // Without the file the loop below still asks the shared cache, which may hold the frames from
    // an earlier load.
    if (host::resourceDict().isFileExist(row.imagePath)) {
        imagePath_ = row.imagePath;
        engine::spriteFrameCache().addSpriteFramesWithFile(row.imagePath);
    }
    engine::Animation animation;
    animation.delayPerUnit = row.framInterval / 1000;
    // Frame numbers start at 1. A missing frame is skipped, not replaced, so eight frames with one
    // missing play as seven and end one interval sooner.
    for (int k = 1; k <= row.framNum; ++k) {
        const std::string name = frameName(row.imageName, k);
        if (engine::SpriteFramePtr frame = engine::spriteFrameCache().spriteFrameByName(name)) {
            animation.frames.push_back(std::move(frame));
        } else {
            echoErrorOnce("SpriteFrame is not found: " + name);
        }
    }
    action_ = std::move(animation);
}

void clsEffect::addParticles(const EffectRow& row) {
    auto particles = engine::ParticleSystem::create(row.imagePath);
    // Keeps the particle node in place after its emission ends; it goes when the effect does.
    particles->setAutoRemoveOnFinish(false);
    particles->setPositionType(engine::ParticlePositionType::Free);
    addChild(particles);
}

void clsEffect::addEffectArmature(const EffectRow& row) {
    armature_ = addArmature(row.imageName);
    addChild(armature_);
    // The armature is the effect's child, so the callback never outlives the effect.
    armature_->setMovementEventCallback(
        [this](engine::Armature&, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete && data_->loops == 0) {
                finishAfterDelay();
            }
        });
}

void clsEffect::finishAfterDelay() {
    // A movement can complete again during the delay; the flag lets only the first completion
    // schedule the removal.
    if (finishing_) {
        return;
    }
    finishing_ = true;
    // An entry of the effect's own: it starts counting at the next step, so the listener
    // comes exactly the delay after the completion, and it ends with the effect.
    scheduleOnce(
        [this] {
            // The listener is copied before it runs, so it may replace finishListener_ without
            // destroying the function being executed. The removal comes last because it may
            // release the effect.
            if (std::function<void()> listener = finishListener_) {
                listener();
            }
            removeFromParent();
        },
        kFinishDelay);
}

void clsEffect::play(int movementIndex) {
    if (srcType() == EffectTypeArmature) {
        // With no movements last is 0, which keeps the clamp's bounds in order; with three
        // movements an index of 5 becomes 2.
        const int last = std::max(static_cast<int>(armature_->movementCount()) - 1, 0);
        armature_->playByIndex(std::clamp(movementIndex, 0, last));
        return;
    }
    if (srcType() == EffectTypePartile) {
        return;
    }
    if (!action_) {
        echoError("action is nil");
        return;
    }
    // A second play starts the animation over instead of running two at once.
    stopAction(animationHandle_);
    engine::ActionPtr animation = engine::animate(*action_);
    // Only loops 1 repeats; with any other value the frames play once and the effect then removes
    // itself.
    animationHandle_ =
        runAction(data_->loops == 1 ? engine::repeatForever(std::move(animation))
                                    : engine::sequence(std::move(animation), engine::removeSelf()));
}

void clsEffect::setPosition(engine::Vec2 point) {
    if (data_) {
        point = {point.x + data_->offsetX, point.y + data_->offsetY};
    }
    engine::Sprite::setPosition(point);
}
