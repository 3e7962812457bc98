#pragma once

// The hub's event buttons with a window: shown at construction while the device clock lies in
// the window, and counting down to the window's end on the server clock; a countdown that
// reaches 0 hides its button until the hub is built again.

#include "common/logic/shapes/Shapes.h"
#include "platform/engine/Node.h"

#include <optional>
#include <string>

// "%02d:%02d:%02d" of whole hours (more digits when needed), minutes and seconds.
std::string countdownText(double remainingSeconds);
// The id of the stored last server, whose event windows the rule sheets give (0 for none).
int currentServerId();

class EventCountdown {
public:
    // The button keeps its countdown label "lba_time".
    static constexpr const char* kTimeLabel = "lba_time";

    EventCountdown() = default;
    EventCountdown(engine::Node& button, const EventWindow& window);

    // Whether the device clock lay inside the window when the countdown was made.
    bool isOpen() const { return open_; }
    // One step on the server clock: hides the button at 0, else shows the remaining time.
    void step();

private:
    engine::NodeHandle button_;
    std::optional<double> end_;
    bool open_ = false;
};
