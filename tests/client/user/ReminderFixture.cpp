/*
 * Puts the user record under a controlled clock: set-up fixes the zone, replaces the calendar
 * source and installs the recording device, and tear-down takes back the device, the server offset
 * and the calendar before the base fixture's own tear-down. A test picks its time with
 * setDeviceTime, which sets both clocks, and its level through a hero push.
 */
#include "ReminderFixture.h"

#include "client/utils/game/GameGlobals.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/InstalledService.h"

#include <ctime>

namespace test {

void ReminderTest::SetUp() {
    UserTest::SetUp();
    host::setTimeZone("CST-8");
    // The earlier source is kept for TearDown to put back; until setDeviceTime runs, the calendar
    // reads 0.
    previousCalendar = host::setCalendarClock([] { return 0.0; });
    host::installService<bridge::Device>(device);
}

void ReminderTest::TearDown() {
    host::installService<bridge::Device>(nullptr);
    setServerAndClientDifferTime(0);
    host::setCalendarClock(previousCalendar);
    UserTest::TearDown();
}

void ReminderTest::setDeviceTime(int day, int hour, int minute, double serverAhead) {
    std::tm fields{};
    fields.tm_year = 2024 - 1900;
    // std::tm counts months from 0, so 5 is June, just as its years count from 1900.
    fields.tm_mon = 5;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    const double deviceTime = host::fromLocalTime(fields).value();
    host::setCalendarClock([deviceTime] { return deviceTime; });
    setServerAndClientDifferTime(serverAhead);
}

void ReminderTest::setPlayerLevel(int level) {
    pushHeroes([level](HeroBagMsg& bag) { addHero(bag, 1, VAR_LEAD_HERO.front(), 1, level); });
}

Value ReminderTest::accountTable() {
    g_localRepository.set("index", Value("tester_1"));
    Value account = g_localRepository.get("tester_1");
    if (!account.isTable()) {
        account = Value::table();
        g_localRepository.set("tester_1", account);
    }
    return account;
}

} // namespace test
