/*
 * Carries a page from its layout to its destruction: the constructor loads and places the root,
 * showWithType plays the entry, hideWithType the exit, and destroy releases the atlases. The show
 * type remembered on the way in picks the exit on the way out. Waiting for an animation is done by
 * a delay action of the length the animation reports.
 */
#include "client/pages/BasePage.h"

#include "client/pages/PageAnimations.h"
#include "client/utils/Console.h"
#include "client/utils/Layout.h"
#include "client/utils/Resolution.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/ui/Panel.h"

clsBasePage::clsBasePage(std::string uiFile, bool fit) : uiFile_(std::move(uiFile)) {
    ui::LoadedLayout layout = createLayout(uiFile_);
    ui_ = layout.root ? std::move(layout.root) : ui::Panel::create();
    atlases_ = std::move(layout.atlases);
    if (fit) {
        ui_->setContentSize(g_windowsSize);
        // Anchoring the root by its middle makes half the window its centre: in a window of 960 by
        // 640 it sits at (480, 320).
        ui_->setAnchorPoint({0.5, 0.5});
        ui_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    }
    // The page copies the root's z-order because addToRunningScene falls back on the page's own.
    setLocalZOrder(ui_->localZOrder());
    addChild(ui_, ui_->localZOrder());
}

void clsBasePage::showWithType(PageShowType kind) {
    showType_ = kind;
    setVisible(true);
    // The root can be another kind of widget than a panel, and then there is no layout to redo.
    if (auto* panel = dynamic_cast<ui::Panel*>(ui_.get())) {
        panel->doLayout();
    }
    const double d = playEntry(kind, stage());
    // The root catches touches once the entry has played.
    runPageAnimation(*this, engine::sequence(engine::delayTime(d),
                                             engine::callFunc([this] { ui_->setTouchEnabled(true); })));
}

double clsBasePage::hideWithType(std::optional<PageShowType> kind) {
    if (kind) {
        showType_ = kind;
    }
    // A page never shown has nothing on screen to take off: as Move, only the sound plays.
    return playExit(showType_.value_or(PageShowType::Move), stage());
}

void clsBasePage::hideAndDestroy() {
    // The exit starts here and d is its length; destroying at once would cut it off.
    const double d = hideWithType();
    runAction(engine::sequence(engine::delayTime(d), engine::callFunc([this] { destroy(); })));
}

void clsBasePage::destroy() {
    for (const std::string& atlas : atlases_) {
        engine::spriteFrameCache().removeSpriteFramesFromFile(atlas);
    }
    // Emptied so that a second destroy does not drop the same atlases again.
    atlases_.clear();
    destroyed_ = true;
    // Comes last, because the parent may hold the last reference to the page and no member may be
    // touched after that.
    removeFromParent();
}

bool clsBasePage::addToRunningScene(std::optional<int> zOrder) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        echoError("page " + uiFile_ + ": no running scene to show on");
        return false;
    }
    // shared_from_this needs a page already owned by a shared pointer, so a page built on the
    // stack can't be added.
    scene->addChild(shared_from_this(), zOrder.value_or(localZOrder()));
    return parent() == scene;
}

PageStage clsBasePage::stage() {
    return {*this, *ui_, FirstContent, ShowContent, LastContent, memory_, g_windowsSize};
}

void clsBasePage::onCleanup() {
    destroyed_ = true;
}
