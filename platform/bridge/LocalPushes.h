#pragma once

// Notifications the device shows while the game is closed, kept by name.

#include <cstdint>
#include <string>

namespace bridge {

struct LocalPush {
    std::string name; // "staminaRemind", "freeStaminaRemind"
    std::string text;
    std::int64_t delaySeconds = 0;
};

class LocalPushes {
public:
    virtual ~LocalPushes() = default;
    // Replaces a push of the same name.
    virtual void addPush(const LocalPush& push) = 0;
    virtual void cancelPush(const std::string& name) = 0;
};

} // namespace bridge
