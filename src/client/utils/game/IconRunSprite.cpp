/*
 * Builds a panel holding one effect that repeats four relative moves for ever. The moves of a
 * round cancel out, height against height and width against width, so the light returns to its
 * start and does not drift.
 */
#include "client/utils/game/IconRunSprite.h"

#include "client/object/effect/Effect.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"

#include <memory>
#include <vector>

ui::PanelPtr getIconRunSprite(double bulge, double height, double width, bool reverse, double secondsPerSide,
                              int effectId) {
    auto runner = ui::Panel::create();
    auto light = std::make_shared<clsEffect>();
    light->initWithType(effectId);
    light->play();
    // Points are relative to where the move starts; the last one is the distance covered, the
    // first two pull the curve outwards.
    const engine::BezierConfig up{{-bulge, 0}, {-bulge, height}, {0, height}};
    const engine::BezierConfig down{{bulge, 0}, {bulge, -height}, {0, -height}};
    const engine::Vec2 right{width, 0};
    // A side takes secondsPerSide per width, so the light keeps one speed.
    const double sideSeconds = width != 0 ? secondsPerSide * height / width : secondsPerSide;
    std::vector<engine::ActionPtr> moves;
    moves.push_back(engine::bezierBy(sideSeconds, reverse ? engine::reversed(up) : up));
    // A reversed curve ends at the opposite height, so the straight moves change sign too and the
    // round still closes.
    moves.push_back(engine::moveBy(secondsPerSide, reverse ? -right : right));
    moves.push_back(engine::bezierBy(sideSeconds, reverse ? engine::reversed(down) : down));
    moves.push_back(engine::moveBy(secondsPerSide, reverse ? right : -right));
    light->runAction(engine::repeatForever(engine::sequence(std::move(moves))));
    runner->addChild(light);
    return runner;
}
