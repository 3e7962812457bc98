#pragma once

// One row of the effect table on screen: a frame animation from a sprite atlas, a particle
// system or an armature, with the row's scale, rotation and offset. Owners call
// initWithType, setPosition and play, and add the effect to a node. A frame animation that
// does not loop, and an armature of a row with loops 0, remove the effect when they end;
// everything else lives until its owner removes it. Every removal is an action or entry of
// the effect itself, so it ends with the effect and never reaches a removed owner.

#include "common/logic/config/Rows.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Armature.h"
#include "platform/engine/Sprite.h"

#include <functional>
#include <optional>
#include <string>

// The row's `type`.
enum EffectType : int {
    EffectTypeFrameAction = 1,
    EffectTypePartile = 2,
    EffectTypeArmature = 3,
};

class clsEffect : public engine::Sprite {
public:
    // From the completion of a self-removing armature's movement to the finish listener.
    static constexpr double kFinishDelay = 0.1;

    // Builds the effect from its row; without a row a console line, and the effect stays empty.
    void initWithType(int effectId);
    // Frame animations start; armatures play the movement of that index, clamped to the
    // movements they have; particles run from the start.
    void play(int movementIndex = 0);
    // The point plus the row's offset (the plain point for an empty effect). Actions and
    // other engine calls reach the node's own setPosition and place it as given.
    void setPosition(engine::Vec2 point);
    void setPosition(double x, double y) { setPosition(engine::Vec2{x, y}); }
    // Called just before a self-removing armature effect removes itself.
    void addEffectFinishEventListener(std::function<void()> listener) {
        finishListener_ = std::move(listener);
    }

    // The effect id, 0 while empty.
    int type() const { return type_; }
    // The row's type, 0 while empty.
    int srcType() const { return data_ ? data_->type : 0; }
    // A copy of the row, nullptr while empty: a later load of the tables does not reach it.
    const EffectRow* data() const { return data_ ? &*data_ : nullptr; }
    // The frame animation's atlas when the file exists, else empty.
    const std::string& imagePath() const { return imagePath_; }
    engine::Armature* armature() const { return armature_.get(); }

private:
    void buildFrameAnimation(const EffectRow& row);
    void addParticles(const EffectRow& row);
    void addEffectArmature(const EffectRow& row);
    void finishAfterDelay();

    int type_ = 0;
    std::optional<EffectRow> data_;
    std::string imagePath_;
    std::optional<engine::Animation> action_;
    engine::ActionHandle animationHandle_ = 0;
    engine::ArmaturePtr armature_;
    std::function<void()> finishListener_;
    bool finishing_ = false;
};
