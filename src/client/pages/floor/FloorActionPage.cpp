/*
 * Hosts the floor view in a tab shell and slides the shell's tab bar in step with it. The tab's
 * factory hands the floor page a pointer to the shell, while the constructor records where the bar
 * rests. The floor page calls back through that pointer to move the bar, and each slide is
 * measured from the recorded place.
 */
#include "client/pages/floor/FloorActionPage.h"

#include "client/pages/floor/FloorPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"

clsFloorActionPage::clsFloorActionPage(FloorActionType kind)
    : clsTabShell(kLayout, kTabBar,
                  {
                      {kFloorActionFloor, "btn_zhaixinglou",
                       [this] {
                           if (currentTab() != kFloorActionFloor) {
                               showAction(kFloorActionFloor);
                           }
                           return false;
                       },
                       [this] {
                           auto page = std::make_shared<clsFloorPage>();
                           page->setParent(this);
                           return page;
                       }},
                  }) {
    setTag(kTagFloorActionPage);
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    if (auto* home = getwidget<ui::Button>(bar, "btn_zhuye")) {
        addButtonEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    showAction(kind);
    // Read before any slide, because visibleButton() takes this as the bar's resting place.
    if (bar != nullptr) {
        position_ = bar->position();
    }
    FirstContent = {ContentEntry(getwidget(bar, "img_bg"))};
    ShowContent = {ContentEntry{getwidget(bar, "btn_zhaixinglou"), getwidget(bar, "btn_zhuye")}};
}

void clsFloorActionPage::show() {
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

// Asking for the tab already in front only replays its entrance through onShow(); otherwise
// showTab() switches. The earlier tab goes to lastTab_; when there was none (0), the new one
// stands in, so a first call with 1 stores 1.
void clsFloorActionPage::showAction(FloorActionType kind) {
    const int before = currentTab();
    if (clsBasePage* page = tabPage(kind); page != nullptr && before == kind) {
        onShow(kind, *page);
    } else {
        showTab(kind);
    }
    lastTab_ = before == 0 ? kind : before;
}

void clsFloorActionPage::onShow(int /*kind*/, clsBasePage& page) {
    page.setVisible(true);
    page.showWithType(PageShowType::Move);
}

clsFloorPage* clsFloorActionPage::floorPage() const {
    return dynamic_cast<clsFloorPage*>(tabPage(kFloorActionFloor));
}

void clsFloorActionPage::playBGM() {
    ::playBGM("BGM_Floor");
}

void clsFloorActionPage::visibleButton(bool visible) {
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    if (bar == nullptr) {
        return;
    }
    bar->stopAllActions();
    // Both targets come from position_, not from where the bar is now, so hiding twice or in
    // mid-slide does not push it further down.
    const engine::Vec2 to =
        visible ? position_ : engine::Vec2{position_.x, position_.y - bar->contentSize().height};
    bar->runAction(engine::moveTo(kBarSeconds, to));
}

void clsFloorActionPage::onCleanup() {
    clsTabShell::onCleanup();
    engine::textureCache().removeUnusedTextures();
}

void clsFloorActionPage::goHome() {
    // Nothing after this call may use a member, since the page may be gone by then.
    hideAndDestroy();
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}
