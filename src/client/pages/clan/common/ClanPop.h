#pragma once

// How every clan page and pop-up opens and closes: the pop-in grows the node from faint and
// small past its resting scale and settles it; the pop-out fades it while it shrinks, then
// hands over (to remove or hide it). The resting scale is the one the node had the first time.

#include "platform/engine/Node.h"

#include <functional>
#include <optional>

inline constexpr double kClanPopInStartScale = 0.8;
inline constexpr double kClanPopInSeconds = 0.2;
inline constexpr double kClanPopSettleSeconds = 0.1;
inline constexpr double kClanPopOutSeconds = 0.2;

class ClanPop {
public:
    enum class Shrink {
        ByFifth,       // to the resting scale less 0.2
        ToEightTenths, // to 0.8 of the resting scale
    };

    void popIn(engine::Node& node);
    // `done` runs once the fade has played (not when the node is removed meanwhile).
    void popOut(engine::Node& node, std::function<void()> done, Shrink shrink = Shrink::ByFifth);

private:
    double restScale(engine::Node& node);

    std::optional<double> restScale_;
};
