/*
 * Collects the widgets a page names for its animations and hands back those that still exist.
 * Entries store handles and not owners, so being listed does not keep a widget alive. Each
 * constructor given widgets goes through add, which is where null is filtered out.
 */
#include "client/pages/PageContent.h"

ContentEntry::ContentEntry(engine::Node* widget) {
    add(widget);
}

ContentEntry::ContentEntry(std::initializer_list<engine::Node*> widgets) {
    for (engine::Node* widget : widgets) {
        add(widget);
    }
}

ContentEntry::ContentEntry(const std::vector<engine::Node*>& widgets) {
    for (engine::Node* widget : widgets) {
        add(widget);
    }
}

ContentEntry& ContentEntry::add(engine::Node* widget) {
    if (widget != nullptr) {
        widgets_.push_back(widget->handle());
    }
    return *this;
}

// Each handle is locked once, and the pointers returned keep the widgets alive while the caller
// works on them. A widget added twice is returned twice.
std::vector<engine::NodePtr> ContentEntry::widgets() const {
    std::vector<engine::NodePtr> live;
    live.reserve(widgets_.size());
    for (const engine::NodeHandle& handle : widgets_) {
        if (engine::NodePtr widget = handle.lock()) {
            live.push_back(std::move(widget));
        }
    }
    return live;
}

std::vector<engine::NodePtr> allWidgets(const ContentGroup& group) {
    std::vector<engine::NodePtr> all;
    for (const ContentEntry& entry : group) {
        for (engine::NodePtr& widget : entry.widgets()) {
            // widgets() returns a fresh vector, so moving out of it takes nothing from the entry.
            all.push_back(std::move(widget));
        }
    }
    return all;
}
