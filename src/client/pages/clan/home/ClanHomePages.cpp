#include "client/pages/clan/home/ClanHomePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/pages/clan/home/ContributeAnswers.h"
#include "client/pages/clan/store/ClanStorePage.h"
#include "client/pages/store/StorePages.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"

#include <faction.pb.h>

void registerClanHomePages() {
    clsPageManager& pages = GetPageManager();
    const PageFactory factory = [] {
        return std::make_shared<clsClanHomePage>();
    };
    pages.registerTagPage(kTagClanHomePage, factory);
    pages.registerFunctionPage(FunctionPage::ClanHome, factory);
    registerClanContributeAnswers();
    // The reserved clan task page has no request; a stray answer only ends its await.
    addTypedHandler<refreshFactionTaskResponse>(
        "refreshFactionTaskResponse", [](const refreshFactionTaskResponse& message) {
            g_eventResponse.resume("refreshFactionTaskResponse", &message);
            if (message.errorid() != 0) {
                showTips(message.errorid());
            }
        });
    // The store is redrawn whenever the clan home has built it, shown or not.
    registerPurchaseScreen([] {
        clsClanHomePage* home = clsClanHomePage::running();
        clsClanStorePage* store = home == nullptr ? nullptr : home->clanStorePage();
        if (store != nullptr) {
            store->update();
        }
        return store != nullptr;
    });
}
