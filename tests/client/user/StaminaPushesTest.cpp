// The local pushes of the next free meal and of full stamina.

#include "ReminderFixture.h"
#include "client/utils/game/GameGlobals.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/host/core/InstalledService.h"

#include <string>
#include <vector>

namespace {

using test::ReminderTest;
using Calls = std::vector<std::string>;

// Both texts must match what the record passes to the device character for character, as the calls
// are compared as whole strings.
const std::string kFreeText = "神仙果已经熟啦，赶紧进游戏摘取吧！";
const std::string kFullText = "体力已经满了哦，赶紧进入游戏玩耍吧！";

// Builds the line the recording device keeps for a scheduled push: the call, the push's name, the
// delay in seconds and the text.
std::string freePush(int delay) {
    return "addPush freeStaminaRemind " + std::to_string(delay) + " " + kFreeText;
}

std::string fullPush(int delay) {
    return "addPush staminaRemind " + std::to_string(delay) + " " + kFullText;
}

// The delay runs to the next start among 11:00, 17:00 and 21:00: from 19:30 it is 90 minutes, and
// from 23:30 it crosses midnight to 11:00. Inside an open window the push is cancelled whether or
// not the meal is claimed, as at 12:30 and 22:30.
TEST_F(ReminderTest, TheFreeMealPushTargetsTheNextWindowOrIsCancelled) {
    struct Case {
        int hour;
        int minute;
        bool claimed;
        std::string call;
    };
    const Case cases[] = {
        {8, 0, true, freePush(3 * 3600)},
        {12, 30, false, "cancelPush freeStaminaRemind"}, // the meal waits in the game
        {12, 30, true, "cancelPush freeStaminaRemind"},  // the push after 14:00 schedules the next
        {15, 0, true, freePush(2 * 3600)},
        {19, 30, true, freePush(90 * 60)},
        {22, 30, true, "cancelPush freeStaminaRemind"},
        {23, 30, true, freePush(11 * 3600 + 30 * 60)}, // the next day's first meal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        setDeviceTime(3, c.hour, c.minute);
        g_User.freeStamina1 = g_User.freeStamina2 = g_User.freeStamina3 = c.claimed;
        // The comparison wants exactly one call, so those of earlier cases are dropped first.
        device->clear();
        g_User.notificationFreeStamina();
        EXPECT_EQ(device->calls(), Calls{c.call});
    }
}

// By the device's own time the third window would be open and the push cancelled. By the server's,
// the next meal is at 11:00 the same day, 10 hours 30 minutes or 37800 seconds away.
TEST_F(ReminderTest, TheFreeMealPushCountsOnTheServersDateWhenTheDeviceClockIsBehind) {
    // Server 00:30 on the 4th, device still 22:30 on the 3rd.
    setDeviceTime(3, 22, 30, 2 * 3600);
    g_User.freeStamina1 = g_User.freeStamina2 = g_User.freeStamina3 = true;
    g_User.notificationFreeStamina();
    EXPECT_EQ(device->calls(), Calls{freePush(10 * 3600 + 30 * 60)});
}

// Stamina is full at 120 and gains a point every 300 seconds, the first one when the cooldown
// ends. From 100 with 120 seconds to go, 20 points are missing: 120 + 19 * 300 = 5820 seconds.
TEST_F(ReminderTest, TheFullStaminaPushIsScheduledWhenTheStaminaChanged) {
    setDeviceTime(3, 12, 0);
    const auto now = static_cast<std::int64_t>(getClientTime());
    struct Step {
        // Without a value the push leaves the stamina field out and carries only the cooldown.
        std::optional<int> stamina;
        std::int64_t untilNextPoint;
        Calls calls;
    };
    // The steps build on each other and must keep their order: each stamina is compared with the
    // one noted before it, so the second step is silent only because the first also sent 100.
    const Step steps[] = {
        {100, 120, {fullPush(19 * 300 + 120)}},
        {100, 60, {}}, // the same stamina schedules nothing
        {119, 60, {fullPush(60)}},
        {120, 0, {}}, // full: nothing scheduled, nothing cancelled
        {std::nullopt, 30, {}},
        {110, 300, {fullPush(10 * 300)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stamina ? std::to_string(*step.stamina) : "absent");
        device->clear();
        pushPlayer([&](PlayerInfoMsg& info) {
            if (step.stamina) {
                info.set_stamina(*step.stamina);
            }
            info.set_staminacd(now + step.untilNextPoint);
        });
        // A player push can also schedule or cancel the free meal push, so only the calls for full
        // stamina are kept.
        const Calls pushes = [&] {
            Calls found;
            for (const std::string& call : device->calls()) {
                if (call.find("staminaRemind") != std::string::npos &&
                    call.find("free") == std::string::npos) {
                    found.push_back(call);
                }
            }
            return found;
        }();
        EXPECT_EQ(pushes, step.calls);
    }
}

TEST_F(ReminderTest, TheDesktopKeepsOnePushPerNameAndWithoutADeviceOnlyTheStaminaIsNoted) {
    setDeviceTime(3, 12, 0);
    const auto now = static_cast<std::int64_t>(getClientTime());
    auto desktop = std::make_shared<bridge::DesktopDevice>("");
    host::installService<bridge::Device>(desktop);
    // With 300 seconds to the next point, 100 gives 300 + 19 * 300 = 6000 seconds and 118 gives
    // 600, so the delay read below tells which of the two pushes was kept.
    g_User.staminaCD = now + 300;
    g_User.stamina = 100;
    g_User.notificationStaminaFull();
    g_User.stamina = 118;
    g_User.notificationStaminaFull();
    ASSERT_EQ(desktop->scheduledPushes().count("staminaRemind"), 1U);
    EXPECT_EQ(desktop->scheduledPushes().at("staminaRemind").delaySeconds, 300 + 300) << "replaced by name";

    // With no device installed both calls must still return normally, and the stamina is noted all
    // the same. The desktop device keeps its 600 seconds, where 90 stamina would have given 9000,
    // so nothing reached it.
    host::installService<bridge::Device>(nullptr);
    g_User.stamina = 90;
    g_User.notificationStaminaFull();
    g_User.notificationFreeStamina();
    EXPECT_EQ(g_User.staminaSelf, 90);
    EXPECT_EQ(desktop->scheduledPushes().at("staminaRemind").delaySeconds, 600);
}

// The calls are compared as a list, so their order counts too. One point is missing and comes in
// 100 seconds; the next meal is three hours away, at 11:00.
TEST_F(ReminderTest, APlayerPushSchedulesTheFullStaminaThenTheFreeMealPush) {
    setDeviceTime(3, 8, 0);
    const auto now = static_cast<std::int64_t>(getClientTime());
    pushPlayer([&](PlayerInfoMsg& info) {
        info.set_stamina(119);
        info.set_staminacd(now + 100);
        info.set_totalfighting(1500);
        info.set_showfightingflags(static_cast<int>(Enum_FightingShowType::Normal));
    });
    EXPECT_EQ(device->calls(), (Calls{fullPush(100), freePush(3 * 3600)}));
    EXPECT_EQ(g_User.totalfightingSelf, 1500) << "and the fighting power is taken";
}

} // namespace
