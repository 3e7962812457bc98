/*
 * Builds the activity hall from the tab table, then keeps it current while it is in a scene. The
 * constructor lays out the tabs, opens the first sub-page and fills the entrance lists; entering
 * the scene starts the tick and sets the dots, and cleanup stops the tick. Tab changes pass
 * through the hooks onLeave, which closes a reward preview, and onShow, which moves the glow.
 * Buttons are looked up by name in the scroll list, so the code keeps no pointers to them.
 */
#include "client/pages/activity/ActivityPage.h"

#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Armatures.h"
#include "client/utils/Console.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// The inner width given up with the cornucopia's tab: a little more than the tab, as the
// row's right margin allows.
constexpr double kHiddenTabShrink = 1.2;

// Turns the tab table into what the shell needs: id, button name, gate and maker. A tab without a
// feature gets an empty gate function. The maker lambda only captures the id, so no sub-page is
// built here.
std::vector<clsTabShell::Tab> hallTabs() {
    std::vector<clsTabShell::Tab> tabs;
    for (const ActivityTab& tab : activityTabs()) {
        std::function<bool()> gate;
        if (tab.gate) {
            gate = [feature = *tab.gate] {
                return checkFunctionOpenned(feature);
            };
        }
        tabs.push_back({static_cast<int>(tab.id), activityTabButton(tab.id), std::move(gate),
                        [id = tab.id]() -> std::shared_ptr<clsBasePage> {
                            return makeActivitySubPage(id);
                        }});
    }
    return tabs;
}

ui::ScrollView* tabList(ui::Widget& root) {
    return getwidget<ui::ScrollView>(&root, clsActivityPage::kTabList);
}

} // namespace

// The setup steps need the layout, which the base constructor receives first. Virtual calls made
// from this body reach the overrides of this class, not those of a class derived from it.
clsActivityPage::clsActivityPage(ActivitySubPage shown)
    : clsTabShell(kLayout, kTabList, hallTabs(), kContent) {
    setTag(kTagActivityPage);
    bindBack();
    hideEndedCornucopia();
    showSubPage(static_cast<int>(shown));
    fillEntrance();
}

clsActivityPage* clsActivityPage::running() {
    engine::Scene* scene = engine::director().runningScene();
    // The cast also gives nullptr when the scene has no child with the tag, or has one of another
    // type.
    return scene == nullptr ? nullptr : dynamic_cast<clsActivityPage*>(scene->childByTag(kTagActivityPage));
}

void clsActivityPage::show() {
    // The entrance plays only if the hall was really added to the scene.
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

// The tick is bound to the hall, which only the scene's hold on it can keep alive: it starts
// when the hall first enters (a bound entry made in the constructor would find no owner).
void clsActivityPage::onEnter() {
    clsTabShell::onEnter();
    // An empty handle means no tick is running. The check keeps a second entry without a cleanup
    // between from starting a second tick, which would step the sub-pages twice as often.
    if (scheduleID_ == engine::EntryHandle{}) {
        scheduleID_ = schedule([this](double dt) { update(dt); }, kTickSeconds);
    }
    remindAllBtn();
}

void clsActivityPage::onCleanup() {
    unschedule(scheduleID_);
    // Cleared so that a later onEnter sees no tick and schedules a new one.
    scheduleID_ = {};
    engine::textureCache().removeUnusedTextures();
    clsTabShell::onCleanup();
}

void clsActivityPage::bindBack() {
    if (auto* back = getwidget<ui::Button>(ui_.get(), {"pnl_biaoqian", "btn_zhuye"})) {
        addButtonEvent(*back, [this](ui::Widget&) {
            hideAndDestroy();
            // The main scene's UI comes back only if that scene exists; the hall closes either
            // way.
            if (clsMainScene* hub = GetMainScene()) {
                hub->showUI();
            }
        });
    }
}

// The cornucopia's event has nothing left: its tab goes and the tabs after it close the gap.
// Only the tabs to the right of it move, so none comes to lie on another.
void clsActivityPage::hideEndedCornucopia() {
    // A missing count reads as 0 and a missing clock as no time left, so without a running clock
    // the tab is hidden whatever the count.
    const int count = g_User.cornucopiaCount.value_or(0);
    const double left = std::max(0.0, static_cast<double>(g_User.cornucopiaCD.value_or(0)) - getClientTime());
    ui::ScrollView* list = tabList(*ui_);
    ui::Widget* cornucopia = tabButton(ActivitySubPage::Cornucopia);
    // The tab stays only while both uses and time are left: with the count below the maximum and
    // 30 seconds to go it stays, but at the maximum, or at 0 seconds, it goes.
    if ((count < VAR_CORNUCOPIA_MAX && left > 0) || list == nullptr || cornucopia == nullptr) {
        return;
    }
    const double width = cornucopia->contentSize().width;
    // Taken before anything moves, as the loop compares every button with this place. With a width
    // of 100 and the gap at 350, tabs at 450 and 550 move to 350 and 450, while one at 250 stays.
    const double gapAt = cornucopia->position().x;
    for (const ActivityTab& tab : activityTabs()) {
        ui::Widget* button = tabButton(tab.id);
        if (button != nullptr && button != cornucopia && button->position().x > gapAt) {
            button->setPosition(button->position().x - width, button->position().y);
        }
    }
    const engine::Size inner = list->innerContainerSize();
    // The inner width never falls below the visible width. For a list 600 wide and a tab of 100,
    // an inner width of 1100 becomes 980, while 650 would give 530 and is held at 600.
    list->setInnerContainerSize(
        {std::max(list->contentSize().width, inner.width - kHiddenTabShrink * width), inner.height});
    cornucopia->setVisible(false);
}

void clsActivityPage::showSubPage(int id) {
    // An unknown id ends here, before showTab, so no tab is looked up for it.
    if (activityTab(id) == nullptr) {
        hideTabs();
        echoInfo("parent == nil");
        return;
    }
    showTab(id);
}

// Closes the reward preview of the page being left, so it is not still open when the player comes
// back to that page. Pages of other types are passed over.
void clsActivityPage::onLeave(int /*kind*/, clsBasePage& page) {
    if (auto* sub = dynamic_cast<clsActivitySubPage*>(&page)) {
        sub->setAwardHide();
    }
}

void clsActivityPage::onShow(int kind, clsBasePage& page) {
    page.setVisible(true);
    markTab(static_cast<ActivitySubPage>(kind));
}

// Keeps the glow on one tab at a time. The glow is a child of its button and is found by the
// button's name plus the suffix, as in "btn_huodong03effect", so the names must stay distinct.
void clsActivityPage::markTab(ActivitySubPage id) {
    ui::ScrollView* list = tabList(*ui_);
    ui::Widget* tab = tabButton(id);
    if (list == nullptr || tab == nullptr) {
        return;
    }
    // Goes over all children of the list and not just the tab table. A glow is removed from its
    // button, never from the list, so the container being walked does not change.
    for (const engine::NodePtr& child : list->innerContainer().children()) {
        engine::Node* glow = child->childByName(child->name() + kGlowSuffix);
        if (glow != nullptr && child.get() != tab) {
            glow->removeFromParent();
        }
    }
    const std::string glowName = tab->name() + kGlowSuffix;
    // Selecting the marked tab again leaves its glow playing instead of starting it over.
    if (tab->childByName(glowName) != nullptr) {
        return;
    }
    if (engine::ArmaturePtr glow = addArmature(kGlow)) {
        glow->playByIndex(0);
        glow->setName(glowName);
        // Half the button's size is its middle in the button's own coordinates, where the child is
        // placed.
        glow->setPosition(tab->contentSize().width / 2, tab->contentSize().height / 2);
        tab->addChild(glow, kGlowZOrder);
    }
}

// Sorts the widgets into two entrance groups: the background with the tab list, and the home
// button with the tab buttons. It runs after hideEndedCornucopia, so the buttons already have
// their final places.
void clsActivityPage::fillEntrance() {
    engine::Node* background = getwidget(ui_.get(), {"pnl_biaoqian", "img_bg"});
    FirstContent = {{background, getwidget(ui_.get(), kTabList)}};
    ContentEntry dropping(getwidget(ui_.get(), {"pnl_biaoqian", "btn_zhuye"}));
    for (const ActivityTab& tab : activityTabs()) {
        dropping.add(tabButton(tab.id));
    }
    ShowContent = {dropping};
}

// Also nullptr when the tab's page exists but is not a clsActivitySubPage.
clsActivitySubPage* clsActivityPage::subPage(ActivitySubPage id) const {
    return dynamic_cast<clsActivitySubPage*>(tabPage(static_cast<int>(id)));
}

ui::Widget* clsActivityPage::tabButton(ActivitySubPage id) const {
    ui::ScrollView* list = tabList(*ui_);
    return list == nullptr ? nullptr : getwidget<ui::Widget>(list, activityTabButton(id));
}

// The created sub-pages in the tick's order, each with its tab's red-dot rule before or after
// its own step; the two trials redraw only while shown, which their tick sees to.
void clsActivityPage::update(std::optional<double> dt) {
    using enum ActivitySubPage;
    // Runs one sub-page's share of the tick. For a page not yet made it skips the dot rule as well
    // as the step; such a tab gets its dot from remindAllBtn on entry.
    const auto step = [&](ActivitySubPage id, void (clsActivityPage::*before)(),
                          void (clsActivityPage::*after)()) {
        clsActivitySubPage* page = subPage(id);
        if (page == nullptr) {
            return;
        }
        if (before != nullptr) {
            (this->*before)();
        }
        // An empty dt is passed on as it is, telling the page to redraw without moving its
        // animations.
        page->tick(dt);
        if (after != nullptr) {
            (this->*after)();
        }
    };
    step(FreeStamina, nullptr, &clsActivityPage::remindFreeStamina);
    step(CrazyDrop, nullptr, &clsActivityPage::remindCrazyDrop);
    // The one rule that runs before its page's step, so the dot is set from the state the step has
    // not touched yet.
    step(RoundReward, &clsActivityPage::remindRoundReward, nullptr);
    step(DanMake, nullptr, nullptr);
    step(Cornucopia, nullptr, nullptr);
    step(GatherSour, nullptr, &clsActivityPage::remindGatherSour);
    step(ExpelPiXiu, nullptr, &clsActivityPage::remindExpelPixiu);
    step(GainExpDan, nullptr, nullptr);
    step(GainTreasureExp, nullptr, nullptr);
}
