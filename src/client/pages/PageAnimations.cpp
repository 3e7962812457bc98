/*
 * Builds the entry and exit animations of pages as action sequences on the root and on the widgets
 * of the three groups. playEntry and playExit pick the function for the kind, which sets each
 * animated node to its start state, runs its action under one shared tag and returns a delay in
 * seconds for the caller. Entries take resting values from PageMemory and record them on first
 * use; exits read positions and scales from it without recording. That makes the order matter: an
 * entry must read a value before it changes it.
 */
#include "client/pages/PageAnimations.h"

#include "CH/services/RuleServices.h"
#include "client/utils/Lookup.h"
#include "client/utils/Sound.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <array>
#include <vector>

using engine::delayTime;
using engine::easeIn;
using engine::easeInOut;
using engine::easeOut;
using engine::fadeIn;
using engine::fadeOut;
using engine::fadeTo;
using engine::moveTo;
using engine::place;
using engine::scaleTo;
using engine::sequence;
using engine::spawn;
using engine::Vec2;

namespace {

// Marks the actions of page animations, so that the next one can replace them.
constexpr int kPageAnimationTag = 0x50616765;

// Seconds between the starts of two neighbouring entries of the show group.
constexpr double kCascadeStep = 0.05;
constexpr double kDropHeight = 30;

// Which way a sliding kind goes: +1 for MoveR2LAndDown (in from the right), -1 for its mirror.
double slideSign(PageShowType kind) {
    return kind == PageShowType::MoveR2LAndDown ? 1 : -1;
}

// The widget centred, its opacity remembered and set to 0, fading back after the delay.
void fadeBackIn(engine::Node& widget, PageMemory& memory, double delay, double duration) {
    adjustAnchorPointToCenter(widget);
    // Read before the opacity is zeroed: the first call remembers the current value, so in the
    // other order 0 would be remembered and the widget would fade back to nothing.
    const double opacity = memory.oldOpacity(widget);
    widget.setOpacity(0);
    runPageAnimation(widget, sequence(delayTime(delay), fadeTo(duration, opacity)));
}

// The delay d starts at 0.1 and grows by 0.05 per entry of the show group: three entries start at
// 0.15, 0.20 and 0.25 seconds. The last group begins with the final entry, and the same d is
// returned, so touches come back as that entry starts to drop. With no entries d stays 0.1.
double fadeAndDownEntry(const PageStage& stage) {
    double d = 0.1;
    for (const engine::NodePtr& widget : allWidgets(stage.first)) {
        fadeBackIn(*widget, stage.memory, 0, 0.2);
    }
    for (const ContentEntry& entry : stage.show) {
        d += kCascadeStep;
        // Widgets of one entry share its delay and so drop together.
        for (const engine::NodePtr& widget : entry.widgets()) {
            adjustAnchorPointToCenter(*widget);
            // Position and scale are taken before the start state below is set; otherwise the
            // raised position and enlarged scale would be remembered as the resting ones.
            const Vec2 pos = stage.memory.oldPos(*widget);
            const double scale = stage.memory.oldScale(*widget);
            widget->setOpacity(0);
            widget->setScale(scale + 0.2);
            widget->setPosition(pos + Vec2{0, kDropHeight});
            runPageAnimation(*widget,
                             sequence(delayTime(d), spawn(easeIn(moveTo(0.1, pos), 2), easeIn(fadeIn(0.2), 2),
                                                          easeIn(scaleTo(0.1, scale), 2))));
        }
    }
    for (const engine::NodePtr& widget : allWidgets(stage.last)) {
        fadeBackIn(*widget, stage.memory, d, 0.2);
    }
    return d;
}

// The root grows from almost nothing to its remembered scale in 0.2 seconds; the second step aims
// at the same scale and only holds it. The show widgets are invisible until then and pop up one
// after another at random moments. The delay returned covers the growth of the root, not the
// widgets.
double popEntry(const PageStage& stage) {
    const double rootScale = stage.memory.oldScale(stage.root);
    stage.root.setScale(0.01);
    runPageAnimation(stage.root,
                     sequence(easeIn(scaleTo(0.2, rootScale), 2), easeOut(scaleTo(0.1, rootScale), 3)));
    for (const engine::NodePtr& widget : allWidgets(stage.show)) {
        widget->setOpacity(0);
        const Vec2 pos = stage.memory.oldPos(*widget);
        const double scale = stage.memory.oldScale(*widget);
        // A sink exit leaves the widget 30 below its place, so it is put back at once; the moves
        // to the same position further down keep it there.
        widget->setPosition(pos);
        // The draw adds at most a tenth of a second: 500 gives a wait of 0.25 seconds, 1000 gives
        // 0.3.
        const double wait = 0.2 + ruleRandom(1, 1000) / 10000.0;
        runPageAnimation(*widget,
                         sequence(delayTime(wait),
                                  spawn(easeOut(scaleTo(0.12, scale + 0.3), 2), easeOut(moveTo(0.1, pos), 2),
                                        easeOut(fadeIn(0.02), 2)),
                                  spawn(easeIn(scaleTo(0.1, scale), 2), easeIn(moveTo(0.1, pos), 2))));
    }
    // Not animated, but back at their remembered opacity after a hide faded them out.
    for (const ContentGroup* group : {&stage.first, &stage.last}) {
        for (const engine::NodePtr& widget : allWidgets(*group)) {
            // Stopped first, since a fade still running from a hide would go on changing the
            // opacity set next.
            stopPageAnimation(*widget);
            widget->setOpacity(stage.memory.oldOpacity(*widget));
        }
    }
    return 0.2;
}

// The root starts one window width to the side and slides home in 0.2 seconds. Then the widgets of
// the show and last groups swing past their places and back; the first group just travels with the
// root.
double slideEntry(PageShowType kind, const PageStage& stage) {
    const double sign = slideSign(kind);
    const Vec2 rootPos = stage.memory.oldPos(stage.root);
    stage.root.setPosition(rootPos + Vec2{sign * stage.window.width, 0});
    runPageAnimation(stage.root, sequence(easeIn(moveTo(0.2, rootPos), 3), easeOut(moveTo(0.1, rootPos), 3)));
    std::vector<engine::NodePtr> widgets = allWidgets(stage.show);
    for (engine::NodePtr& widget : allWidgets(stage.last)) {
        widgets.push_back(std::move(widget));
    }
    for (const engine::NodePtr& widget : widgets) {
        const Vec2 pos = stage.memory.oldPos(*widget);
        const double r = ruleRandom(11, 60);
        widget->setPosition(pos + Vec2{r, 0});
        // With r = 20 a widget starts 20 to the right of its place. For a slide from the right it
        // swings to 60 left of it, for the mirror to 60 right of it, and then returns.
        const Vec2 overshoot = pos + Vec2{sign > 0 ? r - 80 : 80 - r, 0};
        runPageAnimation(*widget,
                         sequence(delayTime(0.2),
                                  spawn(easeOut(moveTo(0.1, overshoot), 5), easeOut(scaleTo(0.1, 1), 5)),
                                  spawn(easeInOut(moveTo(0.15, pos), 5), easeInOut(scaleTo(0.15, 1), 5))));
    }
    return 0.2;
}

// The delay is 0, so touches need not wait for the fade.
double fadeInEntry(const PageStage& stage) {
    stage.root.setOpacity(0);
    runPageAnimation(stage.root, fadeIn(0.3));
    return 0;
}

// The four groups of Move: where each starts from and how far past its place it overshoots.
struct MoveSide {
    Vec2 start;
    Vec2 overshoot;
};

// The index of an entry in the show group decides its side: 0 comes from the left, 1 from the
// right, 2 from above, 3 from below. The order in which the page lists its entries therefore
// matters.
double moveEntry(const PageStage& stage) {
    for (const engine::NodePtr& widget : allWidgets(stage.first)) {
        fadeBackIn(*widget, stage.memory, 0, 0.2);
    }
    const double half = stage.window.width / 2;
    const std::array<MoveSide, 4> sides{{
        {{-half, 0}, {15, 0}},
        {{half, 0}, {-15, 0}},
        {{0, 100}, {0, 0}},
        {{0, -100}, {0, 0}},
    }};
    // Both bounds are needed: a page may list fewer than four entries, and entries after the
    // fourth have no side and are left as they are.
    for (std::size_t side = 0; side < sides.size() && side < stage.show.size(); ++side) {
        for (const engine::NodePtr& widget : stage.show[side].widgets()) {
            adjustAnchorPointToCenter(*widget);
            setCascadeOpacityEnabled(*widget, true);
            const Vec2 pos = stage.memory.oldPos(*widget);
            widget->setOpacity(0);
            const Vec2 start = pos + sides[side].start;
            widget->setPosition(start);
            std::vector<engine::ActionPtr> steps;
            steps.push_back(delayTime(0.1));
            // Sets the start position again once the delay is over, so the move sets off from
            // there even if the widget was moved in between.
            steps.push_back(place(start));
            steps.push_back(
                spawn(easeIn(moveTo(0.25, pos + sides[side].overshoot), 1), easeIn(fadeIn(0.25), 1)));
            // The entries from left and right run 15 past their place and need this step back; the
            // other two already end on it.
            if (sides[side].overshoot != Vec2{}) {
                steps.push_back(easeIn(moveTo(0.1, pos), 1));
            }
            runPageAnimation(*widget, sequence(std::move(steps)));
        }
    }
    // The 0.1 second wait plus the 0.25 second move: the last group appears as the widgets arrive.
    const double d = 0.35;
    for (const engine::NodePtr& widget : allWidgets(stage.last)) {
        fadeBackIn(*widget, stage.memory, d, 0.1);
    }
    playSoundEfc("eft_page_move");
    return d;
}

// The entries sink in list order, 0.05 seconds apart, and the first and last groups fade once the
// final entry starts. With two entries the delays are 0.05 and 0.10, the other groups begin at
// 0.10, and 0.30 is returned. An empty show group gives 0.2.
double sinkExit(const PageStage& stage) {
    double d = 0;
    for (const ContentEntry& entry : stage.show) {
        d += kCascadeStep;
        for (const engine::NodePtr& widget : entry.widgets()) {
            const Vec2 pos = stage.memory.posOrCurrent(*widget);
            const double scale = stage.memory.scaleOrCurrent(*widget);
            // A hide may interrupt an entry halfway, so the widget is put on its resting position
            // before it sinks.
            widget->setPosition(pos);
            runPageAnimation(
                *widget,
                sequence(delayTime(d), spawn(easeIn(moveTo(0.2, pos - Vec2{0, kDropHeight}), 2),
                                             easeIn(fadeOut(0.4), 2), easeIn(scaleTo(0.2, scale - 0.2), 2))));
        }
    }
    for (const engine::NodePtr& widget : allWidgets(stage.first)) {
        // FadeAndDown remembers only the opacity of this group, in which case the current position
        // is used and nothing moves.
        widget->setPosition(stage.memory.posOrCurrent(*widget));
        runPageAnimation(*widget, sequence(delayTime(d), fadeOut(0.3)));
    }
    for (const engine::NodePtr& widget : allWidgets(stage.last)) {
        runPageAnimation(*widget, sequence(delayTime(d), fadeOut(0.3)));
    }
    return d + 0.2;
}

// The root leaves on the side it came in from. When the move is over, place returns it to its
// resting position, so that a later show finds the layout at home; the page itself is hidden after
// the same 0.2 seconds.
double slideExit(PageShowType kind, const PageStage& stage) {
    const double sign = slideSign(kind);
    const Vec2 rootPos = stage.memory.posOrCurrent(stage.root);
    stage.root.setPosition(rootPos);
    runPageAnimation(
        stage.root,
        sequence(easeIn(moveTo(0.2, rootPos + Vec2{sign * stage.window.width, 0}), 3), place(rootPos)));
    runPageAnimation(stage.page, sequence(delayTime(0.2), engine::hide()));
    // The widgets swing the other way as the layout leaves; the mirror takes twice as long.
    const double swing = sign > 0 ? 0.05 : 0.1;
    std::vector<engine::NodePtr> widgets = allWidgets(stage.show);
    for (engine::NodePtr& widget : allWidgets(stage.last)) {
        widgets.push_back(std::move(widget));
    }
    for (const engine::NodePtr& widget : widgets) {
        const Vec2 pos = stage.memory.posOrCurrent(*widget);
        widget->setPosition(pos);
        const double r = ruleRandom(11, 60);
        const Vec2 target = pos + Vec2{sign > 0 ? r - 80 : 80 - r, 0};
        // The place step follows the longer of the two parallel actions, the 0.1 second scale, and
        // ends the swing with a jump back to the resting position.
        runPageAnimation(
            *widget,
            sequence(spawn(easeInOut(moveTo(swing, target), 5), easeInOut(scaleTo(0.1, 1), 5)), place(pos)));
    }
    return 0.2;
}

double fadeInExit(const PageStage& stage) {
    runPageAnimation(stage.root, fadeOut(0.3));
    return 0.3;
}

} // namespace

void stopPageAnimation(engine::Node& node) {
    // Goes by tag, so actions started on the node by other code keep running.
    node.stopActionByTag(kPageAnimationTag);
}

void runPageAnimation(engine::Node& node, engine::ActionPtr action) {
    // Has to come before runAction: the new action carries the same tag and would be stopped with
    // the old one. It also means a node has at most one page animation at a time.
    stopPageAnimation(node);
    action->setTag(kPageAnimationTag);
    node.runAction(std::move(action));
}

double playEntry(PageShowType kind, const PageStage& stage) {
    switch (kind) {
    case PageShowType::FadeAndDown:
        return fadeAndDownEntry(stage);
    case PageShowType::MoveR2LAndDown:
    case PageShowType::MoveL2RAndDown:
        return slideEntry(kind, stage);
    case PageShowType::Pop:
        return popEntry(stage);
    case PageShowType::FadeIn:
        return fadeInEntry(stage);
    case PageShowType::Move:
        return moveEntry(stage);
    }
    // Reached only by a value outside the enumeration; nothing is animated.
    return 0;
}

double playExit(PageShowType kind, const PageStage& stage) {
    // Played for every kind, including Move, which has no exit animation and returns 0.
    playSoundEfc("eft_page_hide");
    switch (kind) {
    case PageShowType::FadeAndDown:
    // Pop shares this exit because its entry has remembered the position and scale of the show
    // widgets, which the sink starts from.
    case PageShowType::Pop:
        return sinkExit(stage);
    case PageShowType::MoveR2LAndDown:
    case PageShowType::MoveL2RAndDown:
        return slideExit(kind, stage);
    case PageShowType::FadeIn:
        return fadeInExit(stage);
    case PageShowType::Move:
        return 0;
    }
    return 0;
}
