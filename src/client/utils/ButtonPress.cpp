/*
 * Plays a button's dip, ghost and bounce from the resting scale and position stored at
 * construction. A press puts the image back to rest, shows the ghost and starts the dip; a release
 * waits until the dip is deep enough to be seen, then replaces it with the bounce.
 */
#include "client/utils/ButtonPress.h"

#include "client/utils/GhostCopy.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>

namespace {

constexpr int kGhostZOrder = 2;
constexpr double kGhostOpacity = 120;
constexpr double kGhostFade = 0.2;
constexpr double kEaseRate = 2;
// The release waits until the dip has reached this depth (or for this long at most).
constexpr double kReleaseDelay = 0.1;

// The target is the resting scale plus an offset, not a factor of the current scale, so chained
// steps do not add up.
engine::ActionPtr scaleStep(double seconds, engine::Vec2 rest, double offset) {
    return engine::easeOut(engine::scaleTo(seconds, rest.x + offset, rest.y + offset), kEaseRate);
}

} // namespace

ButtonPress::ButtonPress(ui::Button& button)
    : restScale_{button.renderer().scaleX(), button.renderer().scaleY()},
      restPosition_(button.renderer().position()) {}

void ButtonPress::press(ui::Button& button) {
    released_ = false;
    engine::Sprite& image = button.renderer();
    image.stopAllActions();
    // A quick second press may find the image half way through a dip or bounce; it starts again
    // from rest.
    image.setScaleX(restScale_.x);
    image.setScaleY(restScale_.y);
    showGhost(button);
    // At a resting scale of 1 the image goes to 0.85, 0.89, 0.87 and settles at 0.88, where it
    // stays until the release.
    image.runAction(engine::sequence(scaleStep(0.08, restScale_, -0.15), scaleStep(0.04, restScale_, -0.11),
                                     scaleStep(0.02, restScale_, -0.13), scaleStep(0.01, restScale_, -0.12)));
}

void ButtonPress::release(ui::Button& button) {
    released_ = true;
    engine::Sprite& image = button.renderer();
    // The missing depth is used directly as seconds: at rest 1 and scale 0.96 the dip is 0.04 and
    // the wait 0.06 s; from a depth of 0.1 on there is no wait.
    const double dip = restScale_.x - image.scaleX();
    const double delay = std::max(0.0, kReleaseDelay - dip);
    const engine::Vec2 rest = restScale_;
    // The wait runs on the button, so the dip goes on playing on the image meanwhile. The image is
    // held by a handle because it may be gone when the wait ends.
    button.runAction(engine::sequence(
        engine::delayTime(delay), engine::callFunc([handle = image.handle(), rest] {
            engine::NodePtr node = handle.lock();
            if (!node) {
                return;
            }
            node->stopAllActions();
            node->runAction(engine::sequence(scaleStep(0.1, rest, 0.02), scaleStep(0.05, rest, 0)));
        })));
}

void ButtonPress::showGhost(ui::Button& button) {
    const engine::Sprite& image = button.renderer();
    engine::NodePtr ghost = ghost_.lock();
    // The ghost is reused between presses while it still hangs on this button and shows the same
    // texture.
    if (!ghost || ghost->parent() != &button || ghostTexture_ != button.shownTexture()) {
        // A ghost made for an older image stays behind, invisible.
        engine::SpritePtr copy = ghostCopyOf(image);
        button.addChild(copy, kGhostZOrder);
        ghost = copy;
        ghost_ = copy;
        ghostTexture_ = button.shownTexture();
    }
    ghost->setPosition(restPosition_);
    ghost->setScaleX(restScale_.x);
    ghost->setScaleY(restScale_.y);
    ghost->setVisible(true);
    ghost->setOpacity(kGhostOpacity);
    ghost->stopAllActions();
    ghost->runAction(engine::fadeTo(kGhostFade, 0));
}
