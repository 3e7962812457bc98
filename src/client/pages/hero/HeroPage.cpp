/*
 * A shell of four tabs over the hub: the table from heroTabs says which button opens which page
 * and when, and the shell builds and switches them. onLeave and onShow hook into that switching to
 * save or reload the lineup and refresh the team. show hides the hub's UI and goHome brings it
 * back, so the two belong together.
 */
#include "client/pages/hero/HeroPage.h"

#include "client/pages/hero/HeroTeam.h"
#include "client/pages/recruit/RecruitPage.h"
#include "client/pages/wash/HeroMatrix.h"
#include "client/scene/main/MainScene.h"
#include "client/user/BagLimits.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace {

// The gate of a tab stands before its factory. The team tab has an empty one, and recruiting also
// needs room for another hero.
std::vector<clsTabShell::Tab> heroTabs() {
    return {
        {kHeroSubPageTeam,
         "btn_zhenrong",
         {},
         [] {
             return std::make_shared<clsHeroTeam>();
         }},
        {kHeroSubPageLineup, "btn_buzhen", [] { return checkFunctionOpenned(Enum_Function::buzhen); },
         [] {
             return std::make_shared<clsLineupPage>();
         }},
        {kHeroSubPageRecruit, "btn_zhaomu",
         [] { return !isHeroFull() && checkFunctionOpenned(Enum_Function::recruit); },
         [] {
             return std::make_shared<clsRecruitPage>();
         }},
        {kHeroSubPageMatrix, "btn_fazhen", [] { return checkFunctionOpenned(Enum_Function::matrix); },
         [] {
             return std::make_shared<clsHeroMatrix>();
         }},
    };
}

} // namespace

clsHeroPage::clsHeroPage(HeroSubPage tab) : clsTabShell(kLayout, kTabBar, heroTabs()) {
    setTag(kTagHeroPage);
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    if (auto* home = getwidget<ui::Button>(bar, "btn_zhuye")) {
        addTouchEndEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    // Called from this constructor's body, not the base's, so the onShow override below can
    // already take effect for the first tab.
    showTab(tab);
    FirstContent = {ContentEntry(getwidget(bar, "img_bg"))};
    ContentEntry buttons;
    for (const char* name : {"btn_zhuye", "btn_buzhen", "btn_zhaomu", "btn_zhenrong", "btn_fazhen"}) {
        buttons.add(getwidget(bar, name));
    }
    ShowContent = {buttons};
}

clsLineupPage* clsHeroPage::lineupPage() const {
    // The cast relies on heroTabs building a clsLineupPage for this tab. A null page stays null,
    // and update tests for that.
    return static_cast<clsLineupPage*>(tabPage(kHeroSubPageLineup));
}

void clsHeroPage::show() {
    // If the page can't be added, the hub's UI must stay visible, so this comes before hiding it.
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    if (clsMainScene* hub = GetMainScene()) {
        hub->hideUI();
    }
    showWithType(PageShowType::FadeAndDown);
}

void clsHeroPage::update() {
    for (const int kind : {kHeroSubPageTeam, kHeroSubPageRecruit}) {
        if (clsBasePage* page = tabPage(kind)) {
            page->update();
        }
    }
    // The lineup is reset rather than updated, the same call onShow makes when its tab comes up.
    if (clsLineupPage* lineup = lineupPage()) {
        lineup->reset();
    }
}

void clsHeroPage::onLeave(int kind, clsBasePage& page) {
    if (kind == kHeroSubPageLineup) {
        static_cast<clsLineupPage&>(page).saveLineup();
    }
}

void clsHeroPage::onShow(int kind, clsBasePage& page) {
    if (kind == kHeroSubPageTeam) {
        page.update();
    } else if (kind == kHeroSubPageLineup) {
        static_cast<clsLineupPage&>(page).reset();
    }
    page.showWithType(PageShowType::Move);
}

void clsHeroPage::goHome() {
    // Lets the shown tab slide out before the page is destroyed; with no tab the wait is zero, and
    // a negative time is raised to zero.
    const double wait = [this] {
        clsBasePage* shown = tabPage(currentTab());
        return shown != nullptr ? shown->hideWithType(PageShowType::Move) : 0.0;
    }();
    runAction(engine::sequence(engine::delayTime(std::max(wait, 0.0)), engine::callFunc([this] {
                                   // After this call the callback uses only the hub and no member
                                   // of the page, which may be gone by then.
                                   hideAndDestroy();
                                   if (clsMainScene* hub = GetMainScene()) {
                                       hub->showUI();
                                   }
                               })));
}

void clsHeroPage::onEnter() {
    clsTabShell::onEnter();
    engine::textureCache().removeUnusedTextures();
}

void clsHeroPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsTabShell::onCleanup();
}
