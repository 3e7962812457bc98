#pragma once

// The device's picture picker for the player's avatar.

#include <functional>

namespace bridge {

class AvatarPicker {
public:
    virtual ~AvatarPicker() = default;
    // The picker stores the chosen picture as "icon.jpg" in the pack-storage folder; `done`
    // tells whether it did.
    virtual void pickAvatar(int width, int height, std::function<void(bool picked)> done) = 0;
};

} // namespace bridge
