// The two local pushes the device shows while the game is closed: the next free-stamina meal
// ("freeStaminaRemind") and full stamina ("staminaRemind"). The record schedules them after
// every playerinfo (clsUser::notificationFreeStamina, notificationStaminaFull) through the
// device installed with host::installService<bridge::Device>; without one, nothing is scheduled.

#include "client/user/User.h"
#include "client/utils/game/GameGlobals.h"
#include "common/base/ServerNumbers.h"
#include "common/logic/define/Constants.h"
#include "platform/bridge/Device.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/InstalledService.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>

namespace {

// The installed device; nullptr when none is.
bridge::LocalPushes* pushDevice() {
    return host::installedService<bridge::Device>().get();
}

constexpr const char* kFreeStaminaPush = "freeStaminaRemind";
constexpr const char* kFreeStaminaText = "神仙果已经熟啦，赶紧进游戏摘取吧！";
constexpr const char* kStaminaPush = "staminaRemind";
constexpr const char* kStaminaText = "体力已经满了哦，赶紧进入游戏玩耍吧！";

// Seconds for one point of stamina.
constexpr std::int64_t kStaminaPointSeconds = 300;
constexpr int kFirstMealHour = 11;
constexpr int kSecondMealHour = 17;
constexpr int kThirdMealHour = 21;

// The opening of the next meal, on the server clock's local day, when the hour lies before
// one: before the first meal, between two, or after the last (then the next day's first).
// Inside a window, claimed, there is none: the push after its end schedules the next.
std::optional<double> nextMealOpening(std::int64_t now) {
    std::tm fields = host::localTime(static_cast<double>(now));
    const int hour = fields.tm_hour;
    if (hour < kFirstMealHour) {
        fields.tm_hour = kFirstMealHour;
    } else if (hour >= 23) {
        fields.tm_mday += 1;
        fields.tm_hour = kFirstMealHour;
    } else if (hour >= 14 && hour < kSecondMealHour) {
        fields.tm_hour = kSecondMealHour;
    } else if (hour >= 19 && hour < kThirdMealHour) {
        fields.tm_hour = kThirdMealHour;
    } else {
        return std::nullopt;
    }
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return host::fromLocalTime(fields);
}

} // namespace

void clsUser::notificationFreeStamina() {
    bridge::LocalPushes* device = pushDevice();
    if (device == nullptr) {
        return;
    }
    // An open meal waits in the game: no reminder while it can be claimed.
    if (remindFreeStamina()) {
        device->cancelPush(kFreeStaminaPush);
        return;
    }
    const auto now = static_cast<std::int64_t>(getClientTime());
    const std::optional<double> opening = nextMealOpening(now);
    const std::int64_t delay =
        opening ? std::max<std::int64_t>(timeDifference(static_cast<std::int64_t>(*opening), now), 0) : 0;
    if (delay > 0) {
        device->addPush({kFreeStaminaPush, kFreeStaminaText, delay});
    } else {
        device->cancelPush(kFreeStaminaPush);
    }
}

void clsUser::notificationStaminaFull() {
    const int current = stamina.value_or(VAR_MAX_STAMINA);
    const std::int64_t nextPoint = staminaCD.value_or(0);
    // Only a changed value reschedules; full stamina leaves the device alone.
    bridge::LocalPushes* device = pushDevice();
    if (device != nullptr && current < VAR_MAX_STAMINA && current != staminaSelf && nextPoint != 0) {
        const auto now = static_cast<std::int64_t>(getClientTime());
        // The next point comes at staminaCD, each one after it a point's time later.
        const std::int64_t untilNextPoint = std::max<std::int64_t>(timeDifference(nextPoint, now), 0);
        const std::int64_t delay = (VAR_MAX_STAMINA - current - 1) * kStaminaPointSeconds + untilNextPoint;
        if (delay > 0) {
            device->addPush({kStaminaPush, kStaminaText, delay});
        } else {
            device->cancelPush(kStaminaPush);
        }
    }
    staminaSelf = current;
}
