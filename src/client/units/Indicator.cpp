/*
 * Drives one full-window layer through two stages: show attaches it, undimmed but already taking
 * touches, and a scheduled callback dims it once the delay has run out. The handle in pending_
 * links the stages, since a repeated show or a destroy cancels the wait still under way.
 * GetIndicator hides the armature on each call but leaves the dimming, the parent and the wait as
 * they are.
 */
#include "client/units/Indicator.h"

#include "client/utils/Resolution.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

clsIndicator::clsIndicator() : armature_(engine::Armature::create(kArmatureName)) {
    setContentSize(g_windowsSize);
    setTouchEnabled(true);
    setBackgroundColor(engine::Color3{0, 0, 0});
    setBackgroundOpacity(0);
    armature_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    armature_->playByIndex(0);
    armature_->setVisible(false);
    addChild(armature_, kArmatureZOrder);
}

void clsIndicator::show(double delay) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        host::logLine("clsIndicator: no running scene to show in");
        return;
    }
    if (parent() != scene) {
        std::shared_ptr<engine::Node> keep = shared_from_this();
        removeFromParent();
        scene->addChild(keep, kZOrder);
    }
    setBackgroundOpacity(0);
    armature_->setVisible(false);
    // A second show before the delay has ended starts the full wait over.
    unschedule(pending_);
    // Process time, not scaled game time: a fast battle does not shorten the grace period.
    auto since = std::make_shared<double>(host::processTime());
    pending_ = schedule([this, since, delay](double) {
        const double now = host::processTime();
        // A clock set back starts the wait again rather than stretching it.
        *since = std::min(*since, now);
        // The 1e-9 absorbs rounding: with a delay of 0.5, a computed wait of 0.4999999999 already
        // counts as over.
        if (now - *since + 1e-9 < delay) {
            return;
        }
        setBackgroundOpacity(kDimmedOpacity);
        armature_->setVisible(true);
        unschedule(std::exchange(pending_, 0));
    });
}

void clsIndicator::destroy() {
    // The listener runs while the layer is still attached, and it stays set, so the next destroy
    // calls it again.
    if (indicatorListener_) {
        indicatorListener_();
    }
    unschedule(std::exchange(pending_, 0));
    removeFromParent();
}

void clsIndicator::addIndicatorListener(std::function<void()> listener) {
    indicatorListener_ = std::move(listener);
}

bool clsIndicator::isDimmed() const {
    return backgroundOpacity() > 0;
}

clsIndicator& GetIndicator() {
    // Kept for the whole process: shown and destroyed many times, never made again.
    static const std::shared_ptr<clsIndicator> indicator = std::make_shared<clsIndicator>();
    indicator->armature().setVisible(false);
    return *indicator;
}
