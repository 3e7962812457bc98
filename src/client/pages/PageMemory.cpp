/*
 * Remembers the resting position, scale and opacity of nodes, so animations can return to them
 * after changing the node. The old... methods go through of, which creates a record, and store the
 * current value on their first call; the ...OrCurrent methods go through find and store nothing.
 * Records are keyed by address and checked against a handle to the node.
 */
#include "client/pages/PageMemory.h"

PageMemory::Values& PageMemory::of(engine::Node& node) {
    Values& values = values_[&node];
    // A record just created has an empty handle and fails this test too, so new and outdated
    // records are both filled in here.
    if (values.node.lock().get() != &node) {
        values = Values{node.handle(), std::nullopt, std::nullopt, std::nullopt};
    }
    return values;
}

const PageMemory::Values* PageMemory::find(const engine::Node& node) const {
    const auto it = values_.find(&node);
    if (it == values_.end() || it->second.node.lock().get() != &node) {
        return nullptr;
    }
    return &it->second;
}

engine::Vec2 PageMemory::oldPos(engine::Node& node) {
    Values& values = of(node);
    // Each value is taken separately. A node first asked at y = 200 and then moved to 230 still
    // answers 200.
    if (!values.pos) {
        values.pos = node.position();
    }
    return *values.pos;
}

double PageMemory::oldScale(engine::Node& node) {
    Values& values = of(node);
    if (!values.scale) {
        values.scale = node.scale();
    }
    return *values.scale;
}

double PageMemory::oldOpacity(engine::Node& node) {
    Values& values = of(node);
    if (!values.opacity) {
        values.opacity = node.opacity();
    }
    return *values.opacity;
}

engine::Vec2 PageMemory::posOrCurrent(const engine::Node& node) const {
    const Values* values = find(node);
    return values != nullptr && values->pos ? *values->pos : node.position();
}

double PageMemory::scaleOrCurrent(const engine::Node& node) const {
    const Values* values = find(node);
    return values != nullptr && values->scale ? *values->scale : node.scale();
}
