/*
 * Connects the mine's server replies to whoever waits for them and to the mine tab.
 * registerMinePages gives the hub a factory for each tab and binds the four reply handlers by
 * message name. Each handler resumes the event under its reply's name on failure as well as on
 * success, so a waiting caller is not left hanging. The page is looked up through the hub at each
 * reply, since it may not exist by then.
 */
#include "client/pages/mine/MinePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/DecidedPvPStart.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/mine/MinePage.h"
#include "client/pages/mine/MineRobPage.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/pages/rodeo/RodeoTabs.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/define/Enums.h"

#include <mine.pb.h>

namespace {

// Passed for the rock award alone, so that its pop-up is timed apart from the gold one.
constexpr double kRockAwardDelay = 0.7;

// The pop-ups only while the page is made; the await ends last either way.
void onMineGain(const mineGainResponse& reply) {
    if (!isServerSuccess(reply.errorid())) {
        g_eventResponse.resume("mineGainResponse", &reply);
        return;
    }
    if (clsMinePage* page = runningMinePage()) {
        page->update();
        awardShow(Enum_LootType::Gold, 0, static_cast<double>(reply.goldgain()));
        awardShow(Enum_LootType::Rock, 0, static_cast<double>(reply.rockgain()), kRockAwardDelay);
    }
    g_eventResponse.resume("mineGainResponse", &reply);
}

void onMineSpeed(const mineSpeedResponse& reply) {
    if (isServerSuccess(reply.errorid())) {
        if (clsMinePage* page = runningMinePage()) {
            page->update();
        }
    }
    g_eventResponse.resume("mineSpeedResponse", &reply);
}

// The server decided the raid: the scene gets its result before it is pushed.
void onMineRob(const mineRobResponse& reply) {
    // Resumed ahead of the error test, so the early return below cannot leave the wait open, and
    // the battle starts after the wait has ended.
    g_eventResponse.resume("mineRobResponse", &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
        return;
    }
    startDecidedPvPBattle(std::string(kTypeMineRob), reply.lineup(), reply.randomseed(), reply.resultinfo());
}

// The new targets come with the record push.
void onRefreshMineRob(const refreshMineRobResponse& reply) {
    g_eventResponse.resume("refreshMineRobResponse", &reply);
    isServerSuccess(reply.errorid());
}

} // namespace

clsMinePage* runningMinePage() {
    clsRodeoActionPage* hub = clsRodeoActionPage::running();
    return hub != nullptr ? hub->tabPageAs<clsMinePage>(kActivityMine) : nullptr;
}

void registerMinePages() {
    // A page is constructed when its lambda runs, and each run makes a new one.
    registerRodeoTabPage(kActivityMine, [] { return std::make_shared<clsMinePage>(); });
    registerRodeoTabPage(kActivityMineRob, [] { return std::make_shared<clsMineRobPage>(); });
    addTypedHandler<mineGainResponse>("mineGainResponse", onMineGain);
    addTypedHandler<mineSpeedResponse>("mineSpeedResponse", onMineSpeed);
    addTypedHandler<mineRobResponse>("mineRobResponse", onMineRob);
    addTypedHandler<refreshMineRobResponse>("refreshMineRobResponse", onRefreshMineRob);
}
