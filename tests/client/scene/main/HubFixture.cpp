#include "HubFixture.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/pages/hero/HeroPages.h"
#include "client/pages/heroAction/HeroActionPages.h"
#include "client/pages/heroInfo/HeroInfoPages.h"
#include "client/pages/setting/SettingPages.h"
#include "client/pages/standIn/StandInScreens.h"
#include "client/scene/main/EventCountdown.h"
#include "client/scene/main/StandInPages.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"

namespace test {

void HubTest::SetUp() {
    UserTest::SetUp();
    host::setTimeZone("CST-8");
    previousCalendar = host::setCalendarClock([] { return 0.0; });
    registerHubStandInPages();
    registerSettingPages();
    registerHeroPages();
    registerHeroActionPages();
    registerHeroInfoPages();
    registerStandInPages();
}

void HubTest::TearDown() {
    setServerAndClientDifferTime(0);
    host::setCalendarClock(previousCalendar);
    handlerT.remove("heroFormationResponse");
    handlerT.remove("practiceHeroResponse");
    handlerT.remove("advandHeroResponse");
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
