/*
 * Runs the shop screen as a shell that gets its four tabs from makeTab() and passes redraws on to
 * them. The constructor gives the shell a table of buttons, conditions and factories, then opens
 * the first tab; show() puts the screen into the running scene. From onEnter() on, a scheduler
 * entry writes one countdown text each second to both rolled shops, until onCleanup() stops it.
 * The tab getters return null for a tab that has not been made, so the redraws test them first.
 */
#include "client/pages/store/StoreActionPage.h"

#include "client/pages/store/MallStorePage.h"
#include "client/pages/store/PrestigeStorePage.h"
#include "client/pages/store/RolledStorePage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int tabKind(int kind) {
    return kind == kStoreActionMall || kind == kStoreActionSoul || kind == kStoreActionPrestige
               ? kind
               : kStoreActionMystery;
}

} // namespace

// Each table entry holds the kind, the button's name, a condition and a factory. The condition
// tests the current tab first, so for the tab already open the function gate is not asked at all.
clsStoreActionPage::clsStoreActionPage(std::optional<int> kind)
    : clsTabShell(
          kLayout, kTabBar,
          {
              {kStoreActionMall, "btn_shangcheng",
               [this] {
                   return currentTab() != kStoreActionMall && checkFunctionOpenned(Enum_Function::MallStore);
               },
               [this] {
                   return makeTab(kStoreActionMall);
               }},
              {kStoreActionSoul, "btn_hunyushangdian",
               [this] {
                   return currentTab() != kStoreActionSoul && checkFunctionOpenned(Enum_Function::SoulStore);
               },
               [this] {
                   return makeTab(kStoreActionSoul);
               }},
              {kStoreActionMystery, "btn_shenmishangdian",
               [this] {
                   return currentTab() != kStoreActionMystery &&
                          checkFunctionOpenned(Enum_Function::MysteryStore);
               },
               [this] {
                   return makeTab(kStoreActionMystery);
               }},
              {kStoreActionPrestige, "btn_shengwangshangdian",
               [this] {
                   return currentTab() != kStoreActionPrestige &&
                          checkFunctionOpenned(Enum_Function::PrestigeStore);
               },
               [this] {
                   return makeTab(kStoreActionPrestige);
               }},
          }) {
    setTag(kTagStoreActionPage);
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    if (auto* home = getwidget<ui::Button>(bar, "btn_zhuye")) {
        addButtonEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    // Has to run in the body: showAction() writes lastTab_, which is set to 0 only after the base
    // constructor has returned.
    showAction(kind.value_or(kStoreActionMall));
    remindBuyGift();
    FirstContent = {ContentEntry(getwidget(bar, "img_bg"))};
    ContentEntry buttons;
    for (const char* name : {"btn_zhuye", "btn_shangcheng", "btn_hunyushangdian", "btn_shenmishangdian",
                             "btn_shengwangshangdian"}) {
        buttons.add(getwidget(bar, name));
    }
    ShowContent = {buttons};
}

clsStoreActionPage* clsStoreActionPage::running() {
    engine::Scene* scene = engine::director().runningScene();
    return scene == nullptr ? nullptr
                            : dynamic_cast<clsStoreActionPage*>(scene->childByTag(kTagStoreActionPage));
}

void clsStoreActionPage::show() {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    for (const int replaced : {kTagBagPage, kTagHeroActionPage, kTagRodeoActionPage}) {
        scene->removeChildByTag(replaced);
    }
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

// Compares the tab before and after, so that lastTab_ stays as it is when the tab did not change.
// Opening on the mall sets lastTab_ to the mall itself, because no tab came before; going on to
// the soul shop keeps the mall there, and going from there to the mystery shop makes it the soul
// shop.
void clsStoreActionPage::showAction(int kind) {
    const int before = currentTab();
    showTab(tabKind(kind));
    if (currentTab() != before) {
        lastTab_ = before == 0 ? currentTab() : before;
    }
}

// The countdown is the screen's own scheduler entry, so it starts once the screen is a node of
// the scene and stops with it.
void clsStoreActionPage::onEnter() {
    clsTabShell::onEnter();
    updateRefreshShopTime();
}

void clsStoreActionPage::onShow(int /*kind*/, clsBasePage& page) {
    page.setVisible(true);
    page.showWithType(PageShowType::Move);
}

std::shared_ptr<clsBasePage> clsStoreActionPage::makeTab(int kind) {
    std::shared_ptr<clsBasePage> page;
    switch (kind) {
    case kStoreActionMall:
        page = std::make_shared<clsMallStorePage>();
        break;
    case kStoreActionSoul:
        page = std::make_shared<clsSoulStorePage>();
        break;
    case kStoreActionPrestige:
        page = std::make_shared<clsPrestigeStorePage>();
        break;
    default:
        page = std::make_shared<clsMysteryStorePage>();
        break;
    }
    page->uiRoot().setTouchEnabled(false);
    return page;
}

clsMallStorePage* clsStoreActionPage::mallStore() const {
    return dynamic_cast<clsMallStorePage*>(tabPage(kStoreActionMall));
}

clsRolledStorePage* clsStoreActionPage::soulStore() const {
    return dynamic_cast<clsRolledStorePage*>(tabPage(kStoreActionSoul));
}

clsRolledStorePage* clsStoreActionPage::mysteryStore() const {
    return dynamic_cast<clsRolledStorePage*>(tabPage(kStoreActionMystery));
}

clsPrestigeStorePage* clsStoreActionPage::prestigeStore() const {
    return dynamic_cast<clsPrestigeStorePage*>(tabPage(kStoreActionPrestige));
}

void clsStoreActionPage::update() {
    if (clsRolledStorePage* soul = soulStore()) {
        soul->update();
    }
    if (clsMallStorePage* mall = mallStore()) {
        mall->updateGift();
        mall->updateMall();
    }
    if (clsRolledStorePage* mystery = mysteryStore()) {
        mystery->update();
    }
    if (clsPrestigeStorePage* prestige = prestigeStore()) {
        prestige->update();
    }
    remindBuyGift();
}

// The rolled shops are not called here; they redraw their own currencies as part of update().
void clsStoreActionPage::updateCurrency() {
    if (clsMallStorePage* mall = mallStore()) {
        mall->updateCurrency();
    }
    if (clsPrestigeStorePage* prestige = prestigeStore()) {
        prestige->updateCurrency();
    }
}

void clsStoreActionPage::updateRefreshShopTime() {
    // 0 means that no clock is running. The test keeps a second onEnter() from starting another
    // entry, whose handle would replace the first and leave that one impossible to stop.
    if (scheduleID_ == 0) {
        scheduleID_ = schedule([this](double) { refreshShopTime(); }, kClockSeconds);
    }
}

// Fractions are cut and negative values become 0: 3725.9 gives 01:02:05, -5 gives 00:00:00, and
// 360000 gives 100:00:00.
std::string clsStoreActionPage::clockText(double secondsLeft) {
    const auto left = static_cast<long long>(std::max(0.0, std::floor(secondsLeft)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left % 3600 / 60, left % 60);
    return text;
}

// shopRefreshCD is used as a point in time on the scale of getClientTime(), not as a duration. A
// missing value counts as 0. Once the time has passed the text stays at 00:00:00, and no new goods
// are requested here.
void clsStoreActionPage::refreshShopTime() {
    const double cd = g_User.shopRefreshCD ? static_cast<double>(*g_User.shopRefreshCD) : 0;
    const std::string text = clockText(cd - getClientTime());
    for (clsRolledStorePage* tab : {mysteryStore(), soulStore()}) {
        if (tab != nullptr) {
            tab->updateRefreshShopTime(text);
        }
    }
}

void clsStoreActionPage::remindBuyGift() {
    auto* button = getwidget(ui_.get(), {kTabBar, "btn_shangcheng"});
    if (button == nullptr) {
        return;
    }
    if (g_User.remindBuyGift()) {
        addRemindImg(button);
    } else {
        button->removeChildByTag(kRemindImgTag);
    }
}

// Nothing after hideAndDestroy() touches a member, so the hub can still be shown if the screen is
// gone by then.
void clsStoreActionPage::goHome() {
    hideAndDestroy();
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

void clsStoreActionPage::onCleanup() {
    // Clears the handle along with the entry, so that updateRefreshShopTime() can start the clock
    // afresh if the screen enters a scene again.
    unschedule(std::exchange(scheduleID_, 0));
    engine::textureCache().removeUnusedTextures();
    clsTabShell::onCleanup();
}
