/*
 * Puts one line of coloured text on the running scene and lets a chain of actions carry it through
 * and take it off. popupShow sets the order: create, fill, hide, add to the scene, place, and only
 * then show, which makes the toast visible and starts it moving. No pointer to the toast is kept
 * here afterwards; the scene holds it until removeSelf ends the chain.
 */
#include "client/units/Popup.h"

#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/richtext/ColorMarkup.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/core/Log.h"

namespace {

constexpr double kBelowMiddle = 200;

constexpr double kEnterSeconds = 0.5;
constexpr double kHoldSeconds = 0.5;
constexpr double kLeaveSeconds = 0.6;

constexpr double kRise = 200;
constexpr double kRiseSeconds = 0.5;
constexpr double kRiseHoldSeconds = 0.4;
constexpr double kShowFadeSeconds = 0.25;
constexpr double kShowHoldSeconds = 0.65;
constexpr double kShowFadeOutSeconds = 0.5;

// Makes a new action on each call, because the background and the label each run their own. Its
// 0.25 + 0.65 + 0.5 s equal the 0.5 + 0.4 + 0.5 s of the FadeIn movement, so the fade ends just as
// the toast is removed; change both together.
engine::ActionPtr fadeInHoldOut() {
    return engine::sequence(engine::fadeIn(kShowFadeSeconds), engine::delayTime(kShowHoldSeconds),
                            engine::fadeOut(kShowFadeOutSeconds));
}

} // namespace

std::shared_ptr<clsPopup> clsPopup::create() {
    ui::WidgetPtr root = createwidget(kLayout);
    auto* label = getwidget<ui::TextLabel>(root.get(), "lbt_sysMessage");
    auto* background = getwidget<ui::ImageView>(root.get(), "img_background");
    if (label == nullptr || background == nullptr) {
        host::logLine(std::string("clsPopup: ") + kLayout + " lacks lbt_sysMessage or img_background");
        return nullptr;
    }
    auto popup = std::make_shared<clsPopup>();
    popup->root_ui_ = root;
    // The label and background are plain pointers into the layout's tree, which root_ui_ keeps
    // alive.
    popup->lbt_sysMessage_ = label;
    popup->background_ = background;
    popup->setContentSize(root->contentSize());
    popup->addChild(root);
    return popup;
}

clsPopup::clsPopup() : ui::Widget(ui::WidgetKind::Panel) {
    // Placed by its lower left corner, as the strip's layout is.
    setAnchorPoint({0, 0});
}

void clsPopup::setContent(std::string_view markup) {
    const std::vector<MarkupRun> runs = parseColorMarkup(markup);
    if (runs.empty()) {
        lbt_sysMessage_->setString("");
        lbt_sysMessage_->setColor({0, 0, 0});
        return;
    }
    lbt_sysMessage_->setString(runs.back().text);
    lbt_sysMessage_->setColor(runs.back().code.color);
}

void clsPopup::show(PopupShowType type) {
    setVisible(true);
    const double middle = g_windowsSize.height / 2;
    if (type == PopupShowType::R2L) {
        // Replaces the place popupShow gave: the strip starts just beyond the right edge at mid
        // height, stops at x = 0 and leaves by one window width to the left.
        setPosition(g_windowsSize.width, middle);
        runAction(
            engine::sequence(engine::moveTo(kEnterSeconds, {0, middle}), engine::delayTime(kHoldSeconds),
                             engine::easeSineIn(engine::moveBy(kLeaveSeconds, {-g_windowsSize.width, 0})),
                             engine::removeSelf()));
        return;
    }
    background_->setOpacity(0);
    lbt_sysMessage_->setOpacity(0);
    background_->runAction(fadeInHoldOut());
    lbt_sysMessage_->runAction(fadeInHoldOut());
    // Rises twice by 200 from wherever it was placed: in a window 640 high, popupShow puts it at
    // 120, it rests at 320 and ends at 520.
    runAction(engine::sequence(engine::easeExponentialOut(engine::moveBy(kRiseSeconds, {0, kRise})),
                               engine::delayTime(kRiseHoldSeconds),
                               engine::easeBackIn(engine::moveBy(kRiseSeconds, {0, kRise})),
                               engine::removeSelf()));
}

void popupShow(std::string_view markup, PopupShowType type) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        host::logLine("popupShow: no running scene for the toast");
        return;
    }
    std::shared_ptr<clsPopup> toast = clsPopup::create();
    if (!toast) {
        return;
    }
    toast->setContent(markup);
    // Keeps the toast from being seen at its default position before it is placed.
    toast->setVisible(false);
    scene->addChild(toast, clsPopup::kZOrder, clsPopup::kTag);
    toast->setPosition(0, g_windowsSize.height / 2 - kBelowMiddle);
    toast->show(type);
}
