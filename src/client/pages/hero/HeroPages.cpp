#include "client/pages/hero/HeroPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/hero/HeroPage.h"
#include "client/scene/main/MainScene.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <heroinfo.pb.h>

namespace {

// The new positions come with the record push before this answer, which redraws the screen;
// the hub only looks at its equipment reminder again.
void onHeroFormation(const heroFormationResponse& message) {
    if (!resumeAndCheck("heroFormationResponse", message, message.errorid())) {
        return;
    }
    const engine::Scene* running = engine::director().runningScene();
    if (running != nullptr && running->tag() == kTagMainScene) {
        if (clsMainScene* hub = GetMainScene()) {
            hub->remindEquip();
        }
    }
}

} // namespace

void registerHeroPages() {
    clsPageManager& pages = GetPageManager();
    // Under its tag the screen opens on the team view (the hub's partner entries).
    pages.registerTagPage(kTagHeroPage, [] { return std::make_shared<clsHeroPage>(kHeroSubPageTeam); });
    // Team opens the line-up like Lineup; the lead wash is reached from the team view.
    for (const auto& [feature, tab] : {std::pair{FunctionPage::Team, kHeroSubPageLineup},
                                       std::pair{FunctionPage::Lineup, kHeroSubPageLineup},
                                       std::pair{FunctionPage::Recruit, kHeroSubPageRecruit},
                                       std::pair{FunctionPage::Matrix, kHeroSubPageMatrix},
                                       std::pair{FunctionPage::WashLead, kHeroSubPageTeam}}) {
        pages.registerFunctionPage(feature, [shown = tab] { return std::make_shared<clsHeroPage>(shown); });
    }
    addTypedHandler<heroFormationResponse>("heroFormationResponse", onHeroFormation);
}
