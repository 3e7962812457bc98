#include "HubFixture.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/award/AwardPages.h"
#include "client/pages/hero/HeroPages.h"
#include "client/pages/heroAction/HeroActionPages.h"
#include "client/pages/heroInfo/HeroInfoPages.h"
#include "client/pages/setting/SettingPages.h"
#include "client/pages/standIn/StandInScreens.h"
#include "client/pages/task/TaskPages.h"
#include "client/scene/main/EventCountdown.h"
#include "client/scene/main/StandInPages.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"

#include <utility>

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
    registerAwardPages();
    registerTaskPages();
    // The leaderboard and the own profile talk to the server; the hub's tests open stand-ins.
    for (const auto& [tag, fullScreen] :
         {std::pair{kTagRankPage, true}, std::pair{kTagRoleInfoPage, false}}) {
        GetPageManager().registerTagPage(tag, [page = tag, full = fullScreen] {
            return std::make_shared<clsStandInPage>(page, "stand-in", full);
        });
    }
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
