/*
 * Runs two effects as engine actions that go on after the call returns. The bounce works on the
 * image of a button or on the widget itself, with a ghost that removes itself; the counter keeps
 * its running value in shared state and writes it to the label on each tick. Both end by calling
 * the handler if one was given.
 */
#include "client/utils/Effects.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/Console.h"
#include "client/utils/GhostCopy.h"
#include "client/utils/LabelText.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace {

constexpr double kGhostOpacity = 120;
constexpr double kGhostFade = 0.2;
constexpr double kEaseRate = 2;
constexpr int kCounterSteps = 50;
constexpr double kCounterTick = 0.01;

// The sprite a ghost copies, or nullptr for a widget without one.
const engine::Sprite* pictureOf(const ui::Widget& widget) {
    // A button draws through its renderer and an image view through its sprite; other widgets
    // bounce without a ghost.
    if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        return &button->renderer();
    }
    if (const auto* image = dynamic_cast<const ui::ImageView*>(&widget)) {
        return &image->sprite();
    }
    return nullptr;
}

engine::ActionPtr settle(double seconds, double scale) {
    return engine::easeOut(engine::scaleTo(seconds, scale), kEaseRate);
}

// The number must fill the whole text: "12.7" gives 12, while "12a", an empty text or a node that
// is no label gives 0 and a console line.
double labelNumber(const ui::Widget& label) {
    const std::string text = labelString(label).value_or("");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        echoError("addNumber: " + label.name() + " shows no number (\"" + text + "\"), counting from 0");
        return 0;
    }
    return std::floor(value);
}

} // namespace

void runShadowAction(ui::Widget& widget, std::optional<double> fromScale, std::optional<double> toScale,
                     std::function<void()> handler) {
    auto* button = dynamic_cast<ui::Button*>(&widget);
    // A button's own node keeps its scale, only its picture bounces; for other widgets the whole
    // widget does.
    engine::Node& image = button != nullptr ? static_cast<engine::Node&>(button->renderer()) : widget;
    const double current = image.scale();
    // At a scale of 1 the defaults are 1.2 for the ghost and 1 for the end of the bounce.
    const double from = fromScale.value_or(current + 0.2);
    const double to = toScale.value_or(current);

    if (const engine::Sprite* picture = pictureOf(widget)) {
        engine::SpritePtr ghost = ghostCopyOf(*picture);
        // On a button the ghost is the image's sibling; on an image it sits inside the widget,
        // whose own scale it then carries.
        const engine::Size size = widget.contentSize();
        ghost->setPosition(button != nullptr ? image.position()
                                             : engine::Vec2{size.width / 2, size.height / 2});
        // Inside the widget the scales multiply, so the widget's is divided out: at scale 0.5 and
        // a from scale of 0.7 the ghost gets 1.4 and shows at 0.7. A scale of 0 cannot be divided
        // by and takes the from scale as it is.
        ghost->setScale(button != nullptr || current == 0 ? from : from / current);
        ghost->setOpacity(kGhostOpacity);
        widget.addChild(ghost);
        // The ghost takes itself out of the tree once it has faded, so repeated calls leave none
        // behind.
        ghost->runAction(engine::sequence(engine::fadeTo(kGhostFade, 0), engine::removeSelf()));
    }

    image.stopAllActions();
    image.setScale(current);
    // Swings ever closer around the target: for a target of 1 the steps are 0.96, 1.02, 0.99 and
    // 1. The handler runs after the last one, and not at all if the actions are stopped before.
    image.runAction(engine::sequence(settle(0.16, to - 0.04), settle(0.08, to + 0.02),
                                     settle(0.04, to - 0.01), settle(0.02, to),
                                     engine::callFunc([handler = std::move(handler)] {
                                         if (handler) {
                                             handler();
                                         }
                                     })));
}

void addNumber(ui::Widget& label, double goal, std::function<void()> handler) {
    const double start = labelNumber(label);
    const double difference = goal - start;
    // An infinite or NaN goal also ends here, without the handler.
    if (difference == 0 || !std::isfinite(difference)) {
        return;
    }
    // Rounding up makes fifty steps enough for the whole way. From 0 to 120 the step is 3, so the
    // goal is reached on tick 40 and the last ten ticks write 120 again.
    const double step = std::ceil(std::abs(difference) / kCounterSteps);
    // Shared, because the ticks run after this function has returned and each goes on from the
    // last value.
    auto shown = std::make_shared<double>(start);
    engine::NodeHandle handle = label.handle();
    auto tick = [shown, step, goal, handle] {
        *shown = goal > *shown ? std::min(goal, *shown + step) : std::max(goal, *shown - step);
        if (engine::NodePtr node = handle.lock()) {
            setLabelString(*node, numberText(*shown));
        }
    };
    label.runAction(engine::sequence(
        engine::repeat(engine::sequence(engine::delayTime(kCounterTick), engine::callFunc(tick)),
                       kCounterSteps),
        engine::delayTime(kCounterTick), engine::callFunc([handler = std::move(handler)] {
            if (handler) {
                handler();
            }
        })));
}
