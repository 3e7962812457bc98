#pragma once

// The press feedback of bound buttons, played on the button's own image: a dip with a fading
// ghost copy on touch down, a small bounce back on release.

#include "platform/ui/Button.h"

#include <memory>

class ButtonPress {
public:
    // The resting scale and position are the image's at this moment.
    explicit ButtonPress(ui::Button& button);

    void press(ui::Button& button);
    // Once per touch; `released` tells whether it has played since the last press.
    void release(ui::Button& button);
    bool released() const { return released_; }

private:
    void showGhost(ui::Button& button);

    engine::Vec2 restScale_;
    engine::Vec2 restPosition_;
    // The ghost is a child of the button, made again when the button's image changed.
    engine::NodeHandle ghost_;
    ui::TextureRef ghostTexture_;
    bool released_ = true;
};
