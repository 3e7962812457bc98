/*
 * Ties a button's visibility and time label to an event window. The constructor decides once
 * whether the button shows; each step() then only updates or hides a visible button, and never
 * brings a hidden one back.
 */
#include "client/scene/main/EventCountdown.h"

#include "CH/ch_activity/EventWindows.h"
#include "client/utils/Setters.h"
#include "client/utils/game/GameGlobals.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string countdownText(double remainingSeconds) {
    // Fractions are dropped and negatives become 0: 3725.9 gives "01:02:05", and 360000 gives
    // "100:00:00".
    const long long whole = static_cast<long long>(std::max(0.0, std::floor(remainingSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    return text;
}

int currentServerId() {
    const Value server = g_localRepository.get("lastServerInfo");
    const Value id = server.isTable() ? server.get("ServerID") : Value();
    return id.isNumber() ? static_cast<int>(id.asNumber()) : 0;
}

EventCountdown::EventCountdown(engine::Node& button, const EventWindow& window)
    : button_(button.handle()), end_(localSeconds(window.end)),
      open_(inWindow(window, std::floor(host::calendarTime()))) {
    button.setVisible(open_);
}

void EventCountdown::step() {
    auto button = button_.lock();
    // Covers a button that is gone, one already hidden and a countdown without an end; all three
    // leave everything as it is.
    if (!button || !button->isVisible() || !end_) {
        return;
    }
    const double remaining = std::max(0.0, *end_ - getClientTime());
    // Exactly 0 is reached through the clamp above. With half a second left the button still shows
    // "00:00:00".
    if (remaining == 0) {
        button->setVisible(false);
        return;
    }
    setLabelText(button.get(), kTimeLabel, countdownText(remaining), false);
}
