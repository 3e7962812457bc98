/*
 * Turns the progress of a timed action into a frame index and shows that frame on a sprite. The
 * frame list is owned by the action, and the sprite is looked up at each start. Progress covers
 * all loops together, so the index wraps within one run.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/Sprite.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class Animate : public TimedAction {
public:
    // Loops below 1 count as 1. Four frames of 0.1 seconds run twice last 0.8 seconds.
    explicit Animate(Animation animation)
        : TimedAction(static_cast<double>(animation.frames.size()) * animation.delayPerUnit *
                      std::max(animation.loops, 1)),
          animation_(std::move(animation)) {}

    void update(double t) override {
        const std::size_t n = animation_.frames.size();
        if (sprite_ == nullptr || n == 0) {
            return;
        }
        const auto loops = static_cast<double>(std::max(animation_.loops, 1));
        // t lies in 0..1, so the product is a small non-negative number; the tolerance keeps a
        // frame boundary reached by summed steps from landing a hair short.
        const double position = std::floor(t * static_cast<double>(n) * loops + 1e-9);
        // With 4 frames and 2 loops, progress 0.625 gives position 5, so frame 1 of the second
        // loop.
        const auto index = std::min(static_cast<std::size_t>(position) % n, n - 1);
        // At the end the remainder would wrap to frame 0, so the last frame is chosen explicitly.
        const std::size_t shown = t >= 1 ? n - 1 : index;
        if (shown != current_) {
            current_ = shown;
            sprite_->setSpriteFrame(animation_.frames[shown]);
        }
    }

protected:
    void begin(Node& node) override {
        sprite_ = dynamic_cast<Sprite*>(&node);
        // Matches no frame index, so the first update sets a frame even after a restart.
        current_ = static_cast<std::size_t>(-1);
        if (sprite_ == nullptr) {
            host::logLine("animate: the target is not a sprite");
        }
    }

private:
    Animation animation_;
    Sprite* sprite_ = nullptr;
    std::size_t current_ = 0;
};

} // namespace

TimedActionPtr animate(Animation animation) {
    return std::make_unique<Animate>(std::move(animation));
}

} // namespace engine
