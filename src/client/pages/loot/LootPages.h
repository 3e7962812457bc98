#pragma once

// The robbing tab's registration with the competitive hub, the handlers of its answers, its
// unawaited protection request and what it opens that other pages own.

#include "client/PendingRequest.h"

#include <functional>

class clsLootActivityPage;

// The compound request awaits this answer.
inline constexpr const char* kTreasureCompoundAnswer = "treasureCompoundResponse";

// "avoidRobRequest", answered by "avoidRobResponse": protection is paid for once per tap.
clsPendingRequest& avoidRobRequestPending();

// The robbing page under the running scene's competitive hub, nullptr while it is closed.
clsLootActivityPage* runningLootPage();

// The rob-target page of a fragment item: the page that owns it sets this at start-up. Without
// one a tap logs and shows nothing.
struct LootOpeners {
    std::function<void(int fragmentType)> selectRival;
};
LootOpeners& lootOpeners();
void openSelectRival(int fragmentType);

// The robbing tab and its handlers.
void registerLootPages();
