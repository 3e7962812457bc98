#pragma once

// The groups of widgets a page class names for its animations. An entry is one widget or
// several; the animations treat the widgets of an entry one by one and cascade the entries.
// Entries hold weak handles: a widget the page class removed is simply left out.

#include "platform/engine/Node.h"

#include <initializer_list>
#include <vector>

class ContentEntry {
public:
    ContentEntry() = default;
    // A null widget (a lookup that found nothing) adds nothing.
    ContentEntry(engine::Node* widget);
    ContentEntry(std::initializer_list<engine::Node*> widgets);
    explicit ContentEntry(const std::vector<engine::Node*>& widgets);

    ContentEntry& add(engine::Node* widget);

    // The widgets still alive, in order.
    std::vector<engine::NodePtr> widgets() const;

private:
    std::vector<engine::NodeHandle> widgets_;
};

using ContentGroup = std::vector<ContentEntry>;

// Every live widget of every entry, in order.
std::vector<engine::NodePtr> allWidgets(const ContentGroup& group);
