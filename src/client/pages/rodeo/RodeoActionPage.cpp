/*
 * Runs the hub as a state machine over one number, current_, which the tab guards, onShow and
 * onEnter share. A tap or showAction ends in onShow, which records the change and plays the page's
 * entrance; the first onEnter starts that chain for the kind given to the constructor. Pushes from
 * outside go through update, updatePvpRank, updateVigour and remindBattleRecords, which look up
 * the tab pages by kind and pass over those not made yet. The red dots are redrawn from g_User
 * each time, so they hold no state of their own.
 */
#include "client/pages/rodeo/RodeoActionPage.h"

#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"

namespace {

constexpr TipId kTipNoTreasureFragments = 20801;

// No kind and a kind outside the table both give the arena: 7 becomes kActivityPVP, while 4 stays
// the mine-rob page.
int shownKind(std::optional<int> kind) {
    return kind && rodeoTab(*kind) != nullptr ? *kind : kActivityPVP;
}

} // namespace

// The guards handed to the base read current_, which is set only after the base constructor has
// ended, so they must not be called from within it. last_ copies current_ and so relies on
// current_ being declared first.
clsRodeoActionPage::clsRodeoActionPage(std::optional<int> kind)
    : clsTabShell(
          kLayout, kTabBar,
          {
              {kActivityPVP, "btn_doufa",
               [this] { return current_ != kActivityPVP && checkFunctionOpenned(Enum_Function::PVP); },
               [] {
                   return makeRodeoTabPage(kActivityPVP);
               }},
              {kActivityLoot, "btn_duobao",
               [this] {
                   if (current_ == kActivityLoot) {
                       return false;
                   }
                   // An empty fragment list counts only once the list has been received; before
                   // that the player is not told that there are no fragments.
                   if (g_User.treasuredChipsReceived && g_User.treasuredChipsArray.empty()) {
                       showTips(kTipNoTreasureFragments);
                       return false;
                   }
                   return checkFunctionOpenned(Enum_Function::Loot);
               },
               [] {
                   return makeRodeoTabPage(kActivityLoot);
               }},
              {kActivityMine, "btn_lingmai",
               [this] {
                   // The mine-rob page belongs to the mine, so this button does nothing while
                   // either of the two is shown.
                   return current_ != kActivityMine && current_ != kActivityMineRob &&
                          checkFunctionOpenned(Enum_Function::Mine);
               },
               [] {
                   return makeRodeoTabPage(kActivityMine);
               }},
              // No button: the mine page opens it.
              {kActivityMineRob,
               "",
               {},
               [] {
                   return makeRodeoTabPage(kActivityMineRob);
               }},
          },
          WidgetPath()),
      current_(shownKind(kind)), last_(current_) {
    setTag(kTagRodeoActionPage);
    if (auto* home = getwidget<ui::Button>(ui_.get(), {kTabBar, "btn_zhuye"})) {
        addButtonEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    fillEntrance();
    remindBattleRecord();
}

clsRodeoActionPage* clsRodeoActionPage::running() {
    engine::Scene* scene = engine::director().runningScene();
    return scene == nullptr ? nullptr
                            : dynamic_cast<clsRodeoActionPage*>(scene->childByTag(kTagRodeoActionPage));
}

// The bar's background forms the first entry, and the four buttons share a single one instead of
// having one each.
void clsRodeoActionPage::fillEntrance() {
    engine::Node* bar = getwidget(ui_.get(), kTabBar);
    FirstContent = {ContentEntry(getwidget(bar, "img_bg"))};
    ContentEntry buttons;
    for (const char* name : {"btn_zhuye", "btn_doufa", "btn_duobao", "btn_lingmai"}) {
        buttons.add(getwidget(bar, name));
    }
    ShowContent = {buttons};
}

void clsRodeoActionPage::show() {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    // These pages leave the scene before the hub is added, so the hub does not end up sharing the
    // scene with them.
    for (const int replaced : {kTagBagPage, kTagHeroActionPage, kTagStoreActionPage}) {
        scene->removeChildByTag(replaced);
    }
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

// Entering again (a battle scene popped) replays the shown tab's entrance, and the arena asks
// for its list again.
void clsRodeoActionPage::onEnter() {
    clsTabShell::onEnter();
    showAction(current_);
}

// The tab already on screen goes straight to onShow, which replays its entrance. A tab that is not
// current, or has no page yet, goes through showTab; on the hub's first entrance that is the way
// taken.
void clsRodeoActionPage::showAction(int kind) {
    if (rodeoTab(kind) == nullptr) {
        return;
    }
    if (clsBasePage* page = tabPage(kind); page != nullptr && currentTab() == kind) {
        onShow(kind, *page);
        return;
    }
    showTab(kind);
}

void clsRodeoActionPage::onShow(int kind, clsBasePage& page) {
    // A replay of the same tab leaves last_ alone, so it keeps naming the tab shown before. Going
    // from arena to mine gives last_ 1 and current_ 3, and entering again changes neither.
    if (kind != current_) {
        last_ = current_;
        current_ = kind;
    }
    if (kind == kActivityPVP || kind == kActivityLoot) {
        page.uiRoot().setTouchEnabled(false);
    }
    page.setVisible(true);
    page.showWithType(PageShowType::Move);
}

void clsRodeoActionPage::update() {
    for (const RodeoTab& tab : rodeoTabs()) {
        if (clsBasePage* page = tabPage(tab.kind)) {
            page->update();
        }
    }
    remindBattleRecord();
}

void clsRodeoActionPage::updatePvpRank(const RankList& list) {
    if (auto* arena = dynamic_cast<PvpRankView*>(tabPage(kActivityPVP))) {
        arena->updatePvpRank(list);
    }
}

void clsRodeoActionPage::updateVigour() {
    for (const RodeoTab& tab : rodeoTabs()) {
        // The cast yields nullptr both for a tab not made yet and for a page that shows no vigour,
        // so one test covers both.
        if (auto* page = dynamic_cast<VigourView*>(tabPage(tab.kind))) {
            page->updateVigour();
        }
    }
}

void clsRodeoActionPage::remindBattleRecords() {
    for (const RodeoTab& tab : rodeoTabs()) {
        if (auto* page = dynamic_cast<BattleRecordReminders*>(tabPage(tab.kind))) {
            page->remindBattleRecords();
        }
    }
    remindBattleRecord();
}

void clsRodeoActionPage::setDot(const char* name, bool shown) {
    engine::Node* button = getwidget(ui_.get(), {kTabBar, name});
    if (button == nullptr) {
        return;
    }
    if (shown) {
        // The dot's place scales with the button: on one of 120 by 115 it sits at 100, 100.
        const engine::Size size = button->contentSize();
        addRemindImg(button, engine::Vec2{size.width * kDotX, size.height * kDotY});
    } else {
        button->removeChildByTag(kRemindImgTag);
    }
}

void clsRodeoActionPage::remindBattleRecord() {
    // A period counts as ended from the very second of endDate, since a difference of 0 passes.
    // Without mine info or an end date there is no dot from this side.
    const bool mineEnded = g_User.mineInfo && g_User.mineInfo->endDate &&
                           static_cast<double>(*g_User.mineInfo->endDate) - getClientTime() <= 0;
    setDot("btn_doufa", g_User.remindPvpRecord());
    setDot("btn_duobao", g_User.remindRobRecord());
    setDot("btn_lingmai", g_User.remindMineRobRecord() || mineEnded);
}

void clsRodeoActionPage::goHome() {
    // No member is read after this call, so the main hub comes back even if the page goes with it.
    hideAndDestroy();
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

void clsRodeoActionPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsTabShell::onCleanup();
}
