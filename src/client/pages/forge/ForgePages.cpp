/*
 * Makes the forge reachable by its page tag and by the equipment strengthening function, and
 * handles the treasure strengthening answer. On success that answer goes through the page manager
 * to the forge's update, which redraws whichever tab is shown.
 */
#include "client/pages/forge/ForgePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/forge/EquipActionPage.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"

#include <treasure.pb.h>

namespace {

// The record push came first, so the forge redraws from the new treasure entries.
void onStrengthenTreasure(const strengthenTreasureResponse& message) {
    // Resumed before the error test, so a refused strengthening also ends the wait for this
    // answer.
    g_eventResponse.resume("strengthenTreasureResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    GetPageManager().updatePage(kTagEquipActionPage);
}

} // namespace

void registerForgePages() {
    clsPageManager& pages = GetPageManager();
    // Both factories build the forge with its default arguments, so it opens on the equipment tab
    // with no piece chosen.
    pages.registerTagPage(kTagEquipActionPage, [] { return std::make_shared<clsEquipActionPage>(); });
    pages.registerFunctionPage(FunctionPage::EquipmentIntensify,
                               [] { return std::make_shared<clsEquipActionPage>(); });
    addTypedHandler<strengthenTreasureResponse>("strengthenTreasureResponse", onStrengthenTreasure);
}
