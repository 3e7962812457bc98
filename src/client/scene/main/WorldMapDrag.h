#pragma once

// The hub's world map turned by a finger: the disc follows the touch point around a centre
// below the screen, within a limit, and coasts on after a fast release. The sky turns with the
// disc at a tenth of its rotation.

#include "platform/engine/Node.h"

class WorldMapDrag {
public:
    // The centre lies this far below the window's bottom edge, at half the window's width.
    static constexpr double kCentreDepth = 1240;
    // The limit in degrees at the design height; it grows with the window's height.
    static constexpr double kLimitAtDesignHeight = 24;
    static constexpr double kDesignHeight = 1136;
    static constexpr double kSkyFactor = 0.1;
    // Coasting: the step shrinks by this factor a frame and ends within kStopStep degrees.
    static constexpr double kFriction = 0.95;
    static constexpr double kStopStep = 0.5;

    // The timer of the coasting runs on the owner (the hub), so it ends with it.
    WorldMapDrag(engine::Node& owner, engine::Node& disc, engine::Node& sky, engine::Size window);
    ~WorldMapDrag();
    WorldMapDrag(const WorldMapDrag&) = delete;
    WorldMapDrag& operator=(const WorldMapDrag&) = delete;

    void touchDown(engine::Vec2 point);
    void touchMove(engine::Vec2 point);
    void touchUp();
    // Stops the coasting (the hub's cleanup).
    void stop();

    // One frame of coasting.
    void coast();
    bool isCoasting() const { return inertiaEntry_ != 0; }
    double step() const { return step_; }
    double limit() const { return limit_; }

    // The angle in degrees, 0 to 180, of the line from the centre to the point.
    static double touchAngle(engine::Vec2 point, engine::Size window);

private:
    void turnTo(double rotation);

    engine::Node& owner_;
    engine::NodeHandle disc_;
    engine::NodeHandle sky_;
    engine::Size window_;
    double limit_;
    double startRotation_ = 0;
    double lastAngle_ = 0;
    double step_ = 0;
    bool moved_ = false;
    engine::EntryHandle inertiaEntry_ = 0;
};
