/*
 * Links the robbing page to the hub and to two server answers. registerLootPages gives the hub a
 * maker for the page and binds both handlers. Each handler deals with its request first, stops on
 * a server error and only then looks the page up, so an answer that arrives after the page has
 * closed redraws nothing.
 */
#include "client/pages/loot/LootPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/loot/LootActivityPage.h"
#include "client/pages/rodeo/RodeoTabs.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/Log.h"

#include <treasure.pb.h>

namespace {

void onTreasureCompound(const treasureCompoundResponse& message) {
    if (!resumeAndCheck(kTreasureCompoundAnswer, message, message.errorid())) {
        return;
    }
    if (clsLootActivityPage* page = runningLootPage()) {
        page->compoundEffect();
    }
}

void onAvoidRob(const avoidRobResponse& message) {
    // Comes before the error check, so a refused request is marked as answered too.
    avoidRobRequestPending().answered();
    if (!isServerSuccess(message.errorid())) {
        return;
    }
    if (clsLootActivityPage* page = runningLootPage()) {
        page->updateAvoidView();
    }
}

} // namespace

clsPendingRequest& avoidRobRequestPending() {
    static clsPendingRequest request{"avoidRobRequest", "avoidRobResponse"};
    return request;
}

clsLootActivityPage* runningLootPage() {
    clsBasePage* hub = GetPageManager().getPage(kTagRodeoActionPage);
    // The cast gives nullptr both for a missing child and for one of another type, so callers need
    // a single null check.
    return hub != nullptr ? dynamic_cast<clsLootActivityPage*>(hub->uiRoot().childByTag(kTagActivityLootPage))
                          : nullptr;
}

LootOpeners& lootOpeners() {
    static LootOpeners openers;
    return openers;
}

void openSelectRival(int fragmentType) {
    if (!lootOpeners().selectRival) {
        host::logLine("clsSelectRivalPage has no page maker: nothing is shown");
        return;
    }
    lootOpeners().selectRival(fragmentType);
}

void registerLootPages() {
    registerRodeoTabPage(kActivityLoot, [] { return std::make_shared<clsLootActivityPage>(); });
    addTypedHandler<treasureCompoundResponse>(kTreasureCompoundAnswer, onTreasureCompound);
    addTypedHandler<avoidRobResponse>("avoidRobResponse", onAvoidRob);
}
