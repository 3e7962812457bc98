/*
 * Gives each hub test a fixed calendar and zone and a player past the tutorial, and changes that
 * player through pushed messages. SetUp keeps the clock it replaces; TearDown puts it back and
 * zeroes the server time difference, so neither reaches the next test. The base class is set up
 * first and torn down last.
 */
#include "HubFixture.h"

#include "CH/ch_activity/EventWindows.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"

namespace test {

void HubTest::SetUp() {
    UserTest::SetUp();
    host::setTimeZone("CST-8");
    previousCalendar = host::setCalendarClock([] { return 0.0; });
    // A player past the tutorial: the program's script would lead the hub's first taps.
    pushPlayer([](PlayerInfoMsg& info) { info.set_guiderecordflags(kTutorialFinished); });
}

void HubTest::TearDown() {
    setServerAndClientDifferTime(0);
    host::setCalendarClock(previousCalendar);
    UserTest::TearDown();
}

std::shared_ptr<clsMainScene> HubTest::runHub() {
    auto hub = clsMainScene::create();
    bed.run(hub);
    return hub;
}

void HubTest::setDeviceTime(const CalendarRecord& moment) {
    const double seconds = localSeconds(moment).value();
    host::setCalendarClock([seconds] { return seconds; });
}

void HubTest::setPlayerLevel(int level) {
    pushHeroes([level](HeroBagMsg& bag) { addHero(bag, 1, VAR_LEAD_HERO.front(), 1, level); });
}

} // namespace test
