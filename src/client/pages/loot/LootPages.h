#pragma once

// The robbing tab's registration with the competitive hub, the handlers of its answers, its
// unawaited protection request and what it opens that other pages own.

#include "client/PendingRequest.h"

#include <functional>
#include <vector>

#include <playerinfo.pb.h>

class clsLootActivityPage;

// The compound request awaits this answer.
inline constexpr const char* kTreasureCompoundAnswer = "treasureCompoundResponse";

// "avoidRobRequest", answered by "avoidRobResponse": protection is paid for once per tap.
clsPendingRequest& avoidRobRequestPending();

// The robbing page under the running scene's competitive hub, nullptr while it is closed.
clsLootActivityPage* runningLootPage();

// The rob-target page of a fragment item, and the robbing-kind report pop-up with a report
// list: the pages that own them set these at start-up. Without one a tap logs and shows nothing.
struct LootOpeners {
    std::function<void(int fragmentType)> selectRival;
    std::function<void(const std::vector<BattleReportMsg>& reports)> robReports;
};
LootOpeners& lootOpeners();
void openSelectRival(int fragmentType);
void openRobReports(const std::vector<BattleReportMsg>& reports);

// The robbing tab and its handlers.
void registerLootPages();
