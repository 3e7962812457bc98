/*
 * Connects the cultivation screen to the page manager and to the training and evolution answers.
 * Registration stores factories, so a screen is built when a page is asked for, either on the
 * default training tab or on the tab tied to the requested feature. Both answer handlers first
 * resume the event of their message, then look the running screen and its tab up afresh and read
 * the partner from g_User. No state is kept between answers.
 */
#include "client/pages/heroAction/HeroActionPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"

#include <heroinfo.pb.h>

namespace {

// The record push came first, so the partner's record is already the new one.
void onPracticeHero(const practiceHeroResponse& message) {
    // Resumed before the early returns, so this happens even when the screen is closed or the
    // training tab was never made.
    g_eventResponse.resume("practiceHeroResponse", &message);
    const clsHeroActionPage* screen = clsHeroActionPage::running();
    clsTrainPage* train = screen != nullptr ? screen->trainPage() : nullptr;
    if (train == nullptr) {
        return;
    }
    if (message.errorid() != 0) {
        showTips(message.errorid());
        train->release();
        return;
    }
    // A partner gone meanwhile (refined, reborn) has nothing to animate; the tab must not
    // stay pending for it.
    if (g_User.heroById(train->heroID()) != nullptr) {
        train->update();
    } else {
        train->release();
    }
}

void onAdvanceHero(const advandHeroResponse& message) {
    g_eventResponse.resume("advandHeroResponse", &message);
    // Checked before the tab lookup: an evolution error shows its tip without an open screen,
    // while a training error needs the tab.
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    const clsHeroActionPage* screen = clsHeroActionPage::running();
    clsEvolvePage* evolve = screen != nullptr ? screen->evolvePage() : nullptr;
    if (evolve == nullptr) {
        return;
    }
    if (const OwnedHero* record = g_User.heroById(evolve->heroID())) {
        evolve->update(*record);
    }
}

} // namespace

void registerHeroActionPages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagHeroActionPage, [] { return std::make_shared<clsHeroActionPage>(); });
    for (const auto& [feature, tab] : {std::pair{FunctionPage::HeroTrain, kHeroActionTrain},
                                       std::pair{FunctionPage::HeroEvolve, kHeroActionEvolve},
                                       std::pair{FunctionPage::HeroRefine, kHeroActionRefine},
                                       std::pair{FunctionPage::HeroRebirth, kHeroActionRebirth}}) {
        // The init-capture copies the tab kind into the factory, which runs long after this loop
        // and its variables are gone.
        pages.registerFunctionPage(feature,
                                   [shown = tab] { return std::make_shared<clsHeroActionPage>(shown); });
    }
    addTypedHandler<practiceHeroResponse>("practiceHeroResponse", onPracticeHero);
    addTypedHandler<advandHeroResponse>("advandHeroResponse", onAdvanceHero);
}
