/*
 * Plays the opening and closing of pop-up panels as scale and fade actions. A caller rests the
 * panel with centreInWindow, usually at a scale such as windowPopupScale gives, and opens it
 * towards that scale. Closing runs the visible part on the panel and the callback on the page.
 */
#include "client/pages/PopupAnimation.h"

#include "client/pages/BasePage.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Panel.h"

#include <utility>

namespace {

constexpr double kDesignHeight = 1136;
constexpr double kStartBelowRest = 0.2;

} // namespace

double windowPopupScale() {
    // Follows the height alone: 1136 gives 1, 852 gives 0.75.
    return g_windowsSize.height / kDesignHeight;
}

void centreInWindow(engine::Node& panel, double scale) {
    panel.setScale(scale);
    panel.setAnchorPoint({0.5, 0.5});
    // The pages' roots take the window's size, so their centre is the window's.
    const engine::Size area = panel.parent() == nullptr ? g_windowsSize : panel.parent()->contentSize();
    panel.setPosition(area.width / 2, area.height / 2);
}

void playPopupOpening(engine::Node& panel, double scale, double overshoot, std::optional<double> from) {
    adjustAnchorPointToCenter(panel);
    panel.setOpacity(0);
    // At a resting scale of 1 with the default overshoot, the panel starts at 0.8, grows to 1.05
    // in 0.2 seconds and settles at 1 in another 0.1.
    panel.setScale(from.value_or(scale - kStartBelowRest));
    panel.runAction(engine::sequence(engine::spawn(engine::fadeIn(kPopupGrowSeconds),
                                                   engine::scaleTo(kPopupGrowSeconds, scale + overshoot)),
                                     engine::scaleTo(kPopupSettleSeconds, scale)));
}

void playPopupClosing(clsBasePage& page, engine::Node* panel, const PopupClosing& closing,
                      std::function<void()> done) {
    if (auto* backdrop = dynamic_cast<ui::Panel*>(&page.uiRoot())) {
        backdrop->setBackgroundOpacity(0);
    }
    if (panel != nullptr) {
        // An opening still running would otherwise keep scaling and fading the panel against the
        // closing.
        panel->stopAllActions();
        panel->runAction(engine::spawn(engine::fadeOut(closing.fadeSeconds),
                                       engine::scaleTo(closing.shrinkSeconds, closing.scale)));
    }
    // Runs on the page, so done is called even without a panel. The wait is shrinkSeconds; a
    // longer fadeSeconds does not delay it.
    page.runAction(
        engine::sequence(engine::delayTime(closing.shrinkSeconds), engine::callFunc(std::move(done))));
}
