/*
 * Runs the opening and closing animations as action sequences on a node, both measured from one
 * remembered resting scale. Each call stops the node's running actions before starting its own, so
 * a close can interrupt an opening.
 */
#include "client/pages/clan/common/ClanPop.h"

#include "client/utils/Lookup.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <utility>

namespace {

constexpr double kOvershoot = 1.05;
constexpr double kShrinkBy = 0.2;
constexpr double kShrinkTo = 0.8;

} // namespace

double ClanPop::restScale(engine::Node& node) {
    // Read once, so one ClanPop belongs to one node: a later call may find the node in
    // mid-animation, and that scale must not become the resting one.
    if (!restScale_) {
        restScale_ = node.scale();
    }
    return *restScale_;
}

void ClanPop::popIn(engine::Node& node) {
    const double scale = restScale(node);
    adjustAnchorPointToCenter(node);
    setCascadeOpacityEnabled(node, true);
    node.stopAllActions();
    node.setOpacity(0);
    node.setScale(kClanPopInStartScale);
    node.runAction(engine::sequence(engine::spawn(engine::fadeIn(kClanPopInSeconds),
                                                  engine::scaleTo(kClanPopInSeconds, kOvershoot * scale)),
                                    engine::scaleTo(kClanPopSettleSeconds, scale)));
}

void ClanPop::popOut(engine::Node& node, std::function<void()> done, Shrink shrink) {
    const double scale = restScale(node);
    // A resting scale of 0.5 shrinks to 0.3 with ByFifth and to 0.4 otherwise; at 1 both give 0.8.
    const double target = shrink == Shrink::ByFifth ? scale - kShrinkBy : kShrinkTo * scale;
    node.stopAllActions();
    node.runAction(engine::sequence(
        engine::spawn(engine::fadeOut(kClanPopOutSeconds), engine::scaleTo(kClanPopOutSeconds, target)),
        engine::callFunc(std::move(done))));
}
