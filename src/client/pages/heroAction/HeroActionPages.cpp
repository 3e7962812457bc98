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

template <class Tab>
Tab* openActionTab(int tag) {
    clsHeroActionPage* screen = clsHeroActionPage::running();
    engine::Node* content = screen != nullptr ? screen->content() : nullptr;
    return content != nullptr ? dynamic_cast<Tab*>(content->childByTag(tag)) : nullptr;
}

// The record push came first, so the partner's record is already the new one.
void onPracticeHero(const practiceHeroResponse& message) {
    g_eventResponse.resume("practiceHeroResponse", &message);
    clsTrainPage* train = openActionTab<clsTrainPage>(kTagTrainPage);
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
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    clsEvolvePage* evolve = openActionTab<clsEvolvePage>(kTagEvolvePage);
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
        pages.registerFunctionPage(feature,
                                   [shown = tab] { return std::make_shared<clsHeroActionPage>(shown); });
    }
    addTypedHandler<practiceHeroResponse>("practiceHeroResponse", onPracticeHero);
    addTypedHandler<advandHeroResponse>("advandHeroResponse", onAdvanceHero);
}
