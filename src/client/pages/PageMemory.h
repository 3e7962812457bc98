#pragma once

// What the page animations remember of a widget the first time they animate it (its
// position, scale and opacity, each taken on first use), so that every later show and hide
// starts from the authored state however the last one ended.

#include "platform/engine/Node.h"

#include <map>
#include <optional>

class PageMemory {
public:
    // The remembered value; the current one is remembered on the first call.
    engine::Vec2 oldPos(engine::Node& node);
    double oldScale(engine::Node& node);
    double oldOpacity(engine::Node& node);

    // The remembered value, or the current one (not remembered) when none was taken.
    engine::Vec2 posOrCurrent(const engine::Node& node) const;
    double scaleOrCurrent(const engine::Node& node) const;

private:
    struct Values {
        // Tells a later node at the same address from the one remembered.
        engine::NodeHandle node;
        std::optional<engine::Vec2> pos;
        std::optional<double> scale;
        std::optional<double> opacity;
    };

    Values& of(engine::Node& node);
    const Values* find(const engine::Node& node) const;

    std::map<const engine::Node*, Values> values_;
};
