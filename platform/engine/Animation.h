#pragma once

// Frame animations: a list of sprite frames shown one after another on a sprite.

#include "platform/engine/Action.h"
#include "platform/engine/SpriteFrame.h"

#include <vector>

namespace engine {

struct Animation {
    std::vector<SpriteFramePtr> frames;
    // Seconds each frame shows.
    double delayPerUnit = 0.1;
    // How many times the frames run within one animate action.
    int loops = 1;
};

// Runs the animation on a Sprite target (other targets are left alone, with a log line).
// Lasts frames x delay x loops seconds; the last frame stays shown.
TimedActionPtr animate(Animation animation);

} // namespace engine
