/*
 * Hosts the four partner actions as tabs of one page and decides which partner each tab opens
 * with. A button goes through onButton, which checks whether the action is open and whether the
 * shared partner suits it, then through showAction, which switches the tab. The partner travels to
 * makeTab and onShow in shownWith_, which is set only for the length of that call, while
 * commonData_ keeps the id shared between tabs. A busy training tab blocks every switch.
 */
#include "client/pages/heroAction/HeroActionPage.h"

#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/RebirthPage.h"
#include "client/pages/heroAction/RefinePage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr TipId kTipLeadNotTrained = 20502;
constexpr TipId kTipRebirthInTeam = 20508;
constexpr TipId kTipRebirthLevelOne = 20503;

bool standsInTeam(const OwnedHero& partner) {
    if (!g_User.team) {
        return false;
    }
    // Positions may hold a null member, so that is tested before the id.
    return std::ranges::any_of(*g_User.team, [&](const auto& member) {
        return member.second != nullptr && member.second->id == partner.id;
    });
}

std::shared_ptr<clsHeroActionTab> makeActionTab(HeroActionType kind, const OwnedHero* partner) {
    switch (kind) {
    case kHeroActionTrain:
        return std::make_shared<clsTrainPage>(partner);
    case kHeroActionEvolve:
        return std::make_shared<clsEvolvePage>(partner);
    case kHeroActionRefine:
        return std::make_shared<clsRefinePage>(partner);
    case kHeroActionRebirth:
        // Leaves the switch for the return below, which gives the function a result on every path.
        break;
    }
    return std::make_shared<clsRebirthPage>(partner);
}

} // namespace

clsHeroActionPage::clsHeroActionPage(HeroActionType kind, const OwnedHero* partner)
    : clsTabShell(kLayout, kTabBar,
                  {
                      {kHeroActionTrain, "btn_xiulian", [this] { return onButton(kHeroActionTrain); },
                       [this] {
                           return makeTab(kHeroActionTrain);
                       }},
                      {kHeroActionEvolve, "btn_jinjie", [this] { return onButton(kHeroActionEvolve); },
                       [this] {
                           return makeTab(kHeroActionEvolve);
                       }},
                      {kHeroActionRefine, "btn_lianhua", [this] { return onButton(kHeroActionRefine); },
                       [this] {
                           return makeTab(kHeroActionRefine);
                       }},
                      {kHeroActionRebirth, "btn_chongsheng", [this] { return onButton(kHeroActionRebirth); },
                       [this] {
                           return makeTab(kHeroActionRebirth);
                       }},
                  }) {
    setTag(kTagHeroActionPage);
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    if (auto* home = getwidget<ui::Button>(bar, "btn_zhuye")) {
        addButtonEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    // The shared partner is stored before the first tab is shown. That tab gets the partner
    // directly, while later button presses read it back through getData().
    setData(partner);
    showAction(kind, partner);
    FirstContent = {ContentEntry(getwidget(bar, "img_bg"))};
    ContentEntry buttons;
    for (const char* name : {"btn_zhuye", "btn_xiulian", "btn_jinjie", "btn_lianhua", "btn_chongsheng"}) {
        buttons.add(getwidget(bar, name));
    }
    ShowContent = {buttons};
}

clsHeroActionPage* clsHeroActionPage::running() {
    engine::Scene* scene = engine::director().runningScene();
    return scene == nullptr ? nullptr
                            : dynamic_cast<clsHeroActionPage*>(scene->childByTag(kTagHeroActionPage));
}

void clsHeroActionPage::show() {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    // These pages give way to this one, and are removed before it is added to the scene.
    for (const int replaced : {kTagBagPage, kTagHeroPage, kTagStoreActionPage}) {
        scene->removeChildByTag(replaced);
    }
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

void clsHeroActionPage::setData(const OwnedHero* partner) {
    // Null keeps the earlier partner, so opening a tab without one does not lose the shared
    // choice.
    if (partner != nullptr) {
        commonData_ = partner->id;
    }
}

const OwnedHero* clsHeroActionPage::getData() const {
    // Only the id is stored and the record is looked up on each call, so no pointer into the
    // user's data is kept.
    return g_User.heroById(commonData_);
}

clsTrainPage* clsHeroActionPage::trainPage() const {
    return dynamic_cast<clsTrainPage*>(tabPage(kHeroActionTrain));
}

clsEvolvePage* clsHeroActionPage::evolvePage() const {
    return dynamic_cast<clsEvolvePage*>(tabPage(kHeroActionEvolve));
}

bool clsHeroActionPage::trainingBusy() const {
    const clsTrainPage* train = trainPage();
    // A training tab that has not been made yet counts as idle.
    return train != nullptr && !train->isTouchTrain();
}

// Shows a tab with the given partner, or refills it when it is already the current one. Null is a
// valid partner and gives the tab no one to show. While training is busy the call does nothing.
void clsHeroActionPage::showAction(HeroActionType kind, const OwnedHero* partner) {
    if (trainingBusy()) {
        return;
    }
    const int before = currentTab();
    // Read by makeTab or onShow further down this call and cleared afterwards, so the raw pointer
    // does not outlast it.
    shownWith_ = partner;
    if (kind == before) {
        // The tab is already open, so there is nothing to switch and onShow is called directly to
        // hand it the new partner.
        if (clsBasePage* page = tabPage(kind)) {
            onShow(kind, *page);
        }
    } else {
        showTab(kind);
    }
    shownWith_ = nullptr;
    // A refused switch leaves lastTab_ alone. With no tab before, the first tab becomes its own
    // predecessor; going from training to evolution stores training.
    if (currentTab() == kind) {
        lastTab_ = before == 0 ? kind : before;
    }
}

bool clsHeroActionPage::mayLeave(int /*kind*/) const {
    return !trainingBusy();
}

void clsHeroActionPage::onShow(int /*kind*/, clsBasePage& page) {
    // A tab made during this switch already got its partner in the constructor, so initView is
    // skipped once. A tab that existed before is made visible and refilled.
    if (madeNow_) {
        madeNow_ = false;
    } else if (auto* tab = dynamic_cast<clsHeroActionTab*>(&page)) {
        tab->setVisible(true);
        tab->initView(shownWith_);
    }
    page.showWithType(PageShowType::Move);
}

std::shared_ptr<clsBasePage> clsHeroActionPage::makeTab(HeroActionType kind) {
    // Tells the onShow that follows not to fill the new tab a second time.
    madeNow_ = true;
    std::shared_ptr<clsHeroActionTab> page = makeActionTab(kind, shownWith_);
    page->setTouchEnabled(false);
    return page;
}

// The buttons pass a partner of their own choosing, so they switch through showAction and
// keep the shell's plain switch out.
bool clsHeroActionPage::onButton(HeroActionType kind) {
    // Refuses a press on the open tab, so the button does not refill it, and any press during
    // training.
    if (kind == currentTab() || trainingBusy()) {
        return false;
    }
    const OwnedHero* shared = getData();
    switch (kind) {
    case kHeroActionTrain:
        if (shared != nullptr && isLeadHero(shared->type)) {
            showTips(kTipLeadNotTrained);
            // Dropping the partner does not stop the switch: the tab still opens, but empty. The
            // shared id stays as it was for the other tabs.
            shared = nullptr;
        }
        break;
    case kHeroActionEvolve:
        // A function that is not open stops here, before any switch, unlike an unsuitable partner,
        // which only opens the tab empty.
        if (!checkFunctionOpenned(Enum_Function::Evolve)) {
            return false;
        }
        break;
    case kHeroActionRefine:
        if (!checkFunctionOpenned(Enum_Function::Refine)) {
            return false;
        }
        break;
    case kHeroActionRebirth:
        if (!checkFunctionOpenned(Enum_Function::Rebirth)) {
            return false;
        }
        // Team membership is tested before the level, so a level 1 partner in the team gets just
        // the team tip. Outside the team, level 2 is the lowest that is passed on.
        if (shared != nullptr && standsInTeam(*shared)) {
            showTips(kTipRebirthInTeam);
            shared = nullptr;
        } else if (shared != nullptr && shared->level <= 1) {
            showTips(kTipRebirthLevelOne);
            shared = nullptr;
        }
        break;
    }
    showAction(kind, shared);
    return false;
}

void clsHeroActionPage::goHome() {
    hideAndDestroy();
    // The main scene may not exist, in which case the page just closes.
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

void clsHeroActionPage::onCleanup() {
    // Purges textures before the shell's own cleanup runs.
    engine::textureCache().removeUnusedTextures();
    clsTabShell::onCleanup();
}
