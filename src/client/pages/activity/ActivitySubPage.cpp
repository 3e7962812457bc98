/*
 * Lays out a reward preview as a grid of item icons and animates it open and shut. awardViewShow
 * works as a toggle, a touch on the layout closes with the same animation, and setAwardHide closes
 * at once when the tab is left. All three rely on the panel's visibility and on its resting scale,
 * which the animations change and then put back.
 */
#include "client/pages/activity/ActivitySubPage.h"

#include "client/utils/Console.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <cmath>

namespace {

constexpr double kCloseSeconds = 0.2;
constexpr double kClosedScale = 0.5;
constexpr double kOpenSeconds = 0.2;
constexpr double kSettleSeconds = 0.1;
constexpr double kIconScale = 0.7;
constexpr double kLeastRowGap = 10;
constexpr int kIconZOrder = 3;

// Fades out while shrinking, then hides and takes the scale back.
void closePanel(engine::Node& panel, double scale) {
    // The callback runs after the fade and the shrink have both ended, so the panel still counts
    // as visible for those 0.2 seconds. The scale is restored while the panel is faded out.
    panel.runAction(engine::sequence(
        engine::spawn(engine::fadeOut(kCloseSeconds), engine::scaleTo(kCloseSeconds, kClosedScale)),
        engine::callFunc([&panel, scale] {
            panel.setScale(scale);
            panel.setVisible(false);
        })));
}

} // namespace

clsActivitySubPage::clsActivitySubPage(std::string uiFile) : clsBasePage(std::move(uiFile), false) {}

void clsActivitySubPage::awardViewShow(engine::Node* panel, const std::optional<LootList>& awards) {
    if (panel == nullptr || !awards) {
        echoInfo("parent is nil or awardData is nil");
        return;
    }
    const double scale = oldScaleImg;
    if (panel->isVisible()) {
        closePanel(*panel, scale);
        return;
    }
    const double width = panel->contentSize().width;
    const double height = panel->contentSize().height;
    // Shares the spare width among five gaps, one on each side of every column: a panel 400 wide
    // gives (400 - 280) / 5 = 24.
    const double columnGap = (width - kAwardColumns * kAwardCell) / (kAwardColumns + 1);
    // Rounds up, then gives up one row if the gaps get too tight. At height 200, three rows would
    // leave a gap of -2.5, so two rows are used with a gap of (200 - 140) / 3 = 20.
    int rows = std::max(1, static_cast<int>(std::ceil(height / kAwardCell)));
    double rowGap = (height - rows * kAwardCell) / (rows + 1);
    if (rowGap < kLeastRowGap && rows > 1) {
        --rows;
        rowGap = (height - rows * kAwardCell) / (rows + 1);
    }
    const bool oneRow = awards->size() <= static_cast<std::size_t>(kAwardColumns);
    for (std::size_t i = 0; i < awards->size(); ++i) {
        const LootTriple& loot = (*awards)[i];
        const int tag = static_cast<int>(i) + 1;
        // Icons carry their list position plus one as tag, so the icon of an earlier opening is
        // removed before its successor is added.
        panel->removeChildByTag(tag);
        auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id);
        // An entry without an icon leaves its cell empty; the later ones keep their places.
        if (!icon) {
            continue;
        }
        const int column = static_cast<int>(i) % kAwardColumns;
        const int row = static_cast<int>(i) / kAwardColumns;
        const double x = columnGap + kAwardCell / 2 + column * (kAwardCell + columnGap);
        // A single row sits at mid-height. Otherwise rows run downwards from the top: at height
        // 200 with a gap of 20, the centres lie at 145 and 55.
        const double y = oneRow ? height / 2 : height - (row + 1) * rowGap - (2 * row + 1) * kAwardCell / 2;
        icon->setScale(kIconScale);
        icon->setPosition(x, y);
        panel->addChild(icon, kIconZOrder, tag);
    }
    ::setCascadeOpacityEnabled(*panel, true);
    // Scaling works about the anchor point, so it must be in the middle for the panel to grow
    // evenly.
    if (panel->anchorPoint() != engine::Vec2{0.5, 0.5}) {
        adjustAnchorPointToCenter(*panel);
    }
    // From a resting scale of 1 the panel starts at 0.85, overshoots to 1.07 while fading in, then
    // settles at 1.
    panel->setOpacity(0);
    panel->setScale(scale - 0.15);
    panel->setVisible(true);
    panel->runAction(engine::sequence(
        engine::spawn(engine::fadeIn(kOpenSeconds), engine::scaleTo(kOpenSeconds, scale + 0.07)),
        engine::scaleTo(kSettleSeconds, scale)));
}

void clsActivitySubPage::setShowAwardTouch() {
    ui_->setTouchEnabled(true);
    addTouchEndEvent(*ui_, [this](ui::Widget&) {
        if (engine::Node* panel = getwidget(ui_.get(), kAwardPanel)) {
            closePanel(*panel, panel->scale());
        }
    });
}

void clsActivitySubPage::setAwardHide() {
    if (engine::Node* panel = getWidgetByName(*ui_, kAwardPanel)) {
        // Stopped first, or a running animation would go on changing the scale and could act on
        // the panel after it was hidden.
        panel->stopAllActions();
        panel->setScale(oldScaleImg);
        panel->setVisible(false);
    }
}
