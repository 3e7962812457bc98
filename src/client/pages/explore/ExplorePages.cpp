#include "client/pages/explore/ExplorePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/LeadHero.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/explore/ExplorePage.h"
#include "client/utils/Armatures.h"
#include "client/utils/Resolution.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <activity.pb.h>

namespace {

constexpr const char* kExploreArmature = "ani_jiemianeffect_xunxian";
constexpr int kBlockerZOrder = 100;
constexpr int kArmatureZOrder = 10;
// The longest the screen stays locked for the animation: an armature that never reports its
// end (taken off the scene, a movement that loops) must not keep the page away.
constexpr double kShowLimitSeconds = 3;

// What the page shows of the answer, kept until the animation ends.
struct ExploreAnswer {
    int errorID = 0;
    std::vector<RewardRecord> awards;
    std::optional<int> count;
    std::optional<LeadUpLevel> leadUpLevel;
};

ExploreAnswer answerOf(const exploreResponse& message) {
    ExploreAnswer answer;
    answer.errorID = message.errorid();
    for (const RewardMsg& award : message.awarditems()) {
        const auto count = std::clamp<std::int64_t>(award.count(), 0, std::numeric_limits<int>::max());
        answer.awards.push_back(
            {static_cast<Enum_LootType>(award.type()), award.value(), static_cast<int>(count)});
    }
    if (message.has_explorecount()) {
        answer.count = message.explorecount();
    }
    if (message.has_leaduplevel()) {
        const LeadUpLevelMsg& up = message.leaduplevel();
        answer.leadUpLevel = LeadUpLevel{up.leadid(),     up.oldlevel(),  up.newlevel(), up.oldstamina(),
                                         up.newstamina(), up.oldvigour(), up.newvigour()};
    }
    return answer;
}

// The page of the answer over the running scene, and the level-up page when the answer's
// level-up is the line-up's lead hero's.
void showAnswer(const ExploreAnswer& answer) {
    auto page = std::make_shared<clsExplorePage>();
    page->controlShow(answer.errorID, answer.awards, answer.count);
    page->show();
    if (answer.leadUpLevel && lineupLead(answer.leadUpLevel->leadId) != nullptr) {
        auto levelUp = clsLevelUpPage::create(*answer.leadUpLevel);
        levelUp->setGotoListener([] {
            if (engine::Scene* scene = engine::director().runningScene()) {
                scene->removeChildByTag(kTagExplorePage);
            }
        });
        levelUp->show();
    }
}

// The screen locked, the explore animation over the scene, then the answer's page. The page
// comes once, at the animation's end or at the lock's limit, whichever is first.
void playExplore(engine::Scene& scene, ExploreAnswer answer) {
    auto blocker = ui::Panel::create();
    blocker->setContentSize(g_windowsSize);
    blocker->setAnchorPoint({0.5, 0.5});
    blocker->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    scene.addChild(blocker, kBlockerZOrder);

    engine::ArmaturePtr armature = addArmature(kExploreArmature);
    armature->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    scene.addChild(armature, kArmatureZOrder);

    const auto finish = [answer = std::move(answer), blockerHandle = blocker->handle(),
                         armatureHandle = armature->handle(), done = std::make_shared<bool>(false)] {
        if (*done) {
            return;
        }
        *done = true;
        if (const engine::NodePtr node = armatureHandle.lock()) {
            node->removeFromParent();
        }
        showAnswer(answer);
        if (const engine::NodePtr node = blockerHandle.lock()) {
            node->removeFromParent();
        }
    };
    armature->setMovementEventCallback(
        [finish](engine::Armature&, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                finish();
            }
        });
    blocker->runAction(engine::sequence(engine::delayTime(kShowLimitSeconds), engine::callFunc(finish)));
    // Once, whatever the movement's own loop flag says, so its end is reported.
    armature->playByIndex(0, 0);
}

void onExplore(const exploreResponse& message) {
    g_eventResponse.resume(clsExplorePage::kAnswer, &message);
    const int error = message.errorid();
    if (error != 0 && error != clsExplorePage::kNoCountLeft) {
        showTips(error);
        return;
    }
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    scene->removeChildByTag(kTagExplorePage);
    playExplore(*scene, answerOf(message));
}

} // namespace

void registerExplorePages() {
    GetPageManager().registerTagPage(kTagExplorePage, [] {
        auto page = std::make_shared<clsExplorePage>();
        page->controlShow(clsExplorePage::kNoCountLeft, {}, 0);
        return page;
    });
    addTypedHandler<exploreResponse>(clsExplorePage::kAnswer, onExplore);
}
