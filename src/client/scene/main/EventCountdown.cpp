#include "client/scene/main/EventCountdown.h"

#include "client/utils/Setters.h"
#include "client/utils/game/GameGlobals.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

std::string countdownText(double remainingSeconds) {
    const long long whole = static_cast<long long>(std::max(0.0, std::floor(remainingSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    return text;
}

std::optional<double> localSeconds(const CalendarRecord& moment) {
    std::tm fields{};
    fields.tm_year = moment.year - 1900;
    fields.tm_mon = moment.month - 1;
    fields.tm_mday = moment.day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.min;
    fields.tm_sec = moment.sec;
    fields.tm_isdst = -1;
    return host::fromLocalTime(fields);
}

bool inWindow(const EventWindow& window, double now) {
    const std::optional<double> start = localSeconds(window.start);
    const std::optional<double> end = localSeconds(window.end);
    return start && end && *start <= now && now <= *end;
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
    if (!button || !button->isVisible() || !end_) {
        return;
    }
    const double remaining = std::max(0.0, *end_ - getClientTime());
    if (remaining == 0) {
        button->setVisible(false);
        return;
    }
    setLabelText(button.get(), kTimeLabel, countdownText(remaining), false);
}
