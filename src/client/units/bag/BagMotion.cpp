// The rows' entry and exit animations.

#include "client/units/bag/Bag.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>

namespace {

constexpr double kSlideDistance = 640;
constexpr double kOvershoot = 30;
// Multiplied by the row's index, which counts from 1, so the first row waits too: row 1 starts
// after 0.05 s, row 10 after 0.5 s.
constexpr double kRowDelay = 0.05;
constexpr double kSlideSeconds = 0.2;
constexpr double kSettleSeconds = 0.05;
constexpr double kSlideRate = 3;
constexpr double kDropHeight = 1000;
// Added per index on top of kDropHeight: row 1 starts 1100 above home, row 10 starts 2000 above.
constexpr double kDropPerRow = 100;
constexpr double kDropRowDelay = 0.1;
constexpr double kScaleInRise = 30;
constexpr double kScaleInStart = 1.2;
constexpr double kScaleInSquash = 0.92;
constexpr double kScaleSeconds = 0.3;
constexpr double kScaleRate = 2;
constexpr double kScaleSettleSeconds = 0.2;
constexpr double kExitDrop = 30;
constexpr double kExitScale = 0.95;
// The owner's function runs this long before the rows are gone, and the list then fades out
// over as long.
constexpr double kExitLead = 0.2;
constexpr double kFadeSeconds = 0.2;

// After the delay: past home by the overshoot, then back to it.
engine::ActionPtr slideIn(engine::Vec2 home, double delay, double overshoot) {
    // The overshoot is signed and must point the way the row travels: a row starting at home.x -
    // 640 is given +30, so it runs on to home.x + 30 and the second move brings it back.
    return engine::sequence(
        engine::delayTime(delay),
        engine::easeInOut(engine::moveTo(kSlideSeconds, {home.x + overshoot, home.y}), kSlideRate),
        engine::easeOut(engine::moveTo(kSettleSeconds, home), kSlideRate));
}

} // namespace

void clsBag::showWithType(BagShowType type) {
    for (BagRow& row : uiItems_) {
        enterRow(row, type);
    }
}

void clsBag::enterRow(BagRow& row, BagShowType type) {
    ui::Button& widget = row.widget();
    const engine::Vec2 home = row.home();
    const auto i = static_cast<double>(row.index());
    // An entry or exit still running would go on moving the row after it is placed here, so it is
    // stopped first. Each type then offsets the row from home, not from where the last animation
    // left it.
    widget.stopAllActions();
    widget.setPosition(home);
    switch (type) {
    case BagShowType::InterLeaving: {
        // Even rows come from the left, odd rows from the right.
        const double side = row.index() % 2 == 0 ? -1 : 1;
        // Row 1 is odd, so side is 1: it starts at home.x + 640, and the negated side takes it to
        // home.x - 30 before it settles.
        widget.setPosition(home.x + side * kSlideDistance, home.y);
        widget.runAction(slideIn(home, i * kRowDelay, -side * kOvershoot));
        break;
    }
    case BagShowType::LeftToRight:
        widget.setPosition(home.x - kSlideDistance, home.y);
        widget.runAction(slideIn(home, i * kRowDelay, kOvershoot));
        break;
    case BagShowType::RightToLeft:
        widget.setPosition(home.x + kSlideDistance, home.y);
        widget.runAction(slideIn(home, i * kRowDelay, -kOvershoot));
        break;
    case BagShowType::UpToDown:
        // The fall takes 0.2 s from any height, so the higher rows fall faster; row 10 waits 1 s
        // and lands at 1.2 s.
        widget.setPosition(home.x, home.y + kDropHeight + kDropPerRow * i);
        widget.runAction(
            engine::sequence(engine::delayTime(i * kDropRowDelay),
                             engine::easeInOut(engine::moveTo(kSlideSeconds, home), kSlideRate)));
        break;
    case BagShowType::ScaleIn:
        widget.setPosition(home.x, home.y - kScaleInRise);
        widget.setScale(kScaleInStart);
        widget.setOpacity(0);
        // Move, shrink and fade share the same 0.3 s. The shrink passes full size and ends at
        // 0.92, so the last step is needed to bring the row to scale 1.
        widget.runAction(engine::sequence(
            engine::delayTime(i * kRowDelay),
            engine::spawn(engine::easeInOut(engine::moveTo(kScaleSeconds, home), kScaleRate),
                          engine::easeInOut(engine::scaleTo(kScaleSeconds, kScaleInSquash), kScaleRate),
                          engine::fadeIn(kScaleSeconds)),
            engine::scaleTo(kScaleSettleSeconds, 1)));
        break;
    }
}

void clsBag::leaveRows() {
    const auto n = static_cast<double>(uiItems_.size());
    // The last row leaves first.
    for (auto it = uiItems_.rbegin(); it != uiItems_.rend(); ++it) {
        ui::Button& widget = it->widget();
        // The exit moves by a relative distance, so a row caught halfway through an entry is first
        // put back at home, full size and opaque.
        widget.stopAllActions();
        widget.setPosition(it->home());
        widget.setScale(1);
        widget.setOpacity(255);
        // With ten rows, row 10 waits 0 s and row 1 waits 0.45 s.
        widget.runAction(engine::sequence(
            engine::delayTime((n - it->index()) * kRowDelay),
            engine::spawn(engine::easeInOut(engine::moveBy(kScaleSeconds, {0, -kExitDrop}), kScaleRate),
                          engine::easeInOut(engine::scaleTo(kScaleSeconds, kExitScale), kScaleRate),
                          engine::fadeOut(kScaleSeconds))));
    }
}

void clsBag::hide(std::function<void()> done) {
    if (!ui_) {
        return;
    }
    leaveRows();
    const double rowsGone = static_cast<double>(uiItems_.size()) * kRowDelay;
    // Ten rows give 0.3 s, then done, 0.2 s more, then the fade. With fewer than four rows the
    // difference would be negative, so it is held at 0.
    ui_->runAction(engine::sequence(engine::delayTime(std::max(rowsGone - kExitLead, 0.0)),
                                    engine::callFunc([done = std::move(done)] {
                                        if (done) {
                                            done();
                                        }
                                    }),
                                    engine::delayTime(kExitLead), engine::fadeOut(kFadeSeconds)));
}

void clsBag::hideWithType(BagShowType type) {
    if (!ui_) {
        return;
    }
    if (type != BagShowType::ScaleIn) {
        showWithType(BagShowType::ScaleIn);
        return;
    }
    leaveRows();
    const std::weak_ptr<clsBag> self = weakSelf();
    // With ten rows the entry begins at 0.5 s, while row 1 only began its exit at 0.45 s; enterRow
    // stops what is left of the exit, so the two never move one row together.
    runAction(engine::sequence(engine::delayTime(static_cast<double>(uiItems_.size()) * kRowDelay),
                               engine::callFunc([self] {
                                   if (auto bag = self.lock()) {
                                       bag->showWithType(BagShowType::ScaleIn);
                                       bag->scrollview_->jumpToTop();
                                   }
                               })));
}
