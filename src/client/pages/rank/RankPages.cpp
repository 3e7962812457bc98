/*
 * Connects the ranking messages to the pages that show them. registerRankPages hands over the page
 * factories and installs both message handlers, so it has to run before either message is to be
 * handled. At each push onRankInfo looks up the receiving pages in the running scene by tag and
 * keeps no pointer to them afterwards; a page that is not found is passed over.
 */
#include "client/pages/rank/RankPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/pages/PageManager.h"
#include "client/pages/rank/FloorRankPage.h"
#include "client/pages/rank/OtherInfoPage.h"
#include "client/pages/rank/RankManager.h"
#include "client/pages/rank/RankViews.h"
#include "client/pages/rank/RoleInfoPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

namespace {

template <class View>
View* childView(int tag) {
    // Null covers three cases alike: no running scene, no child with the tag, or a child of
    // another type.
    engine::Scene* scene = engine::director().runningScene();
    return scene == nullptr ? nullptr : dynamic_cast<View*>(scene->childByTag(tag));
}

void onRankResponse(const rankResponse& message) {
    // The name has to match the answer requestRankList gives to sendMsg.
    g_eventResponse.resume("rankResponse", &message);
}

} // namespace

void onRankInfo(const rankInfo& message) {
    if (engine::director().runningScene() == nullptr) {
        return;
    }
    if (auto* board = childView<clsRankManager>(kTagRankPage)) {
        board->update(message);
    }
    // An empty list is not passed on, so a push about other boards leaves the hub's list alone.
    if (!message.pvprank().empty()) {
        if (auto* hub = childView<PvpRankView>(kTagRodeoActionPage)) {
            hub->updatePvpRank(RankList(message.pvprank().begin(), message.pvprank().end()));
        }
    }
    if (!message.floorrank().empty()) {
        if (auto* tower = childView<FloorRankView>(kTagFloorRankPage)) {
            tower->updateFloorRank(RankList(message.floorrank().begin(), message.floorrank().end()));
        }
    }
}

void registerRankPages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagRankPage, [] { return std::make_shared<clsRankManager>(); });
    pages.registerTagPage(kTagFloorRankPage, [] { return std::make_shared<clsFloorRankPage>(); });
    pages.registerTagPage(kTagRoleInfoPage, [] { return std::make_shared<clsRoleInfoPage>(); });
    pushPageMakers().otherInfo = [](const SimplePlayerDataMsg& player) {
        return std::make_shared<clsOtherInfoPage>(player);
    };
    addTypedHandler<rankInfo>("rankInfo", onRankInfo);
    addTypedHandler<rankResponse>("rankResponse", onRankResponse);
}
