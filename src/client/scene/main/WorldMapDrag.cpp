#include "client/scene/main/WorldMapDrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

WorldMapDrag::WorldMapDrag(engine::Node& owner, engine::Node& disc, engine::Node& sky, engine::Size window)
    : owner_(owner), disc_(disc.weak_from_this()), sky_(sky.weak_from_this()), window_(window),
      limit_(kLimitAtDesignHeight * window.height / kDesignHeight) {}

WorldMapDrag::~WorldMapDrag() {
    stop();
}

double WorldMapDrag::touchAngle(engine::Vec2 point, engine::Size window) {
    const double dx = point.x - window.width / 2;
    const double dy = point.y + kCentreDepth;
    if (dx == 0) {
        return 90;
    }
    // Radians throughout, turned into degrees once at the end.
    double radians = std::atan(dy / dx);
    if (radians < 0) {
        radians += std::numbers::pi;
    }
    return radians * 180 / std::numbers::pi;
}

void WorldMapDrag::touchDown(engine::Vec2 point) {
    if (auto disc = disc_.lock()) {
        startRotation_ = disc->rotation();
    }
    lastAngle_ = touchAngle(point, window_);
    moved_ = false;
}

void WorldMapDrag::touchMove(engine::Vec2 point) {
    const double angle = touchAngle(point, window_);
    step_ = angle - lastAngle_;
    startRotation_ = std::clamp(startRotation_ - step_, -limit_, limit_);
    turnTo(startRotation_);
    lastAngle_ = angle;
    moved_ = true;
}

void WorldMapDrag::touchUp() {
    if (step_ != 0 && inertiaEntry_ == 0) {
        inertiaEntry_ = owner_.schedule([this](double) { coast(); });
    }
    moved_ = false;
}

void WorldMapDrag::stop() {
    if (inertiaEntry_ != 0) {
        owner_.unschedule(inertiaEntry_);
        inertiaEntry_ = 0;
    }
}

void WorldMapDrag::coast() {
    if (moved_) {
        stop();
        return;
    }
    step_ *= kFriction;
    auto disc = disc_.lock();
    const double rotation = disc ? disc->rotation() : startRotation_;
    turnTo(std::clamp(rotation - step_, -limit_, limit_));
    if ((step_ > 0 && step_ <= kStopStep) || (step_ < 0 && step_ >= -kStopStep)) {
        step_ = 0;
        stop();
    }
}

void WorldMapDrag::turnTo(double rotation) {
    if (auto disc = disc_.lock()) {
        disc->setRotation(rotation);
    }
    if (auto sky = sky_.lock()) {
        sky->setRotation(rotation * kSkyFactor);
    }
}
