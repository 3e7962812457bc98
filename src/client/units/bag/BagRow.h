#pragma once

// One row widget of a paged list ("btn_item1" ...): the row layout inside it, built the first
// time the row shows an entry, the entry it shows and its home position.
//
// A row is reused for whatever entry the page puts there, so its controls are bound for one
// fill only: the list drops every binding of the row before it fills the row again, and a
// control the new fill does not bind does nothing. A handler may therefore capture the record
// it was bound for.

#include "client/utils/TouchEvents.h"
#include "client/utils/WidgetPath.h"
#include "platform/engine/Geometry.h"
#include "platform/ui/Button.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BagRow {
public:
    BagRow(int index, ui::Button& widget) : index_(index), widget_(&widget) {}

    // Counting from 1, as "btn_item" + index.
    int index() const { return index_; }
    ui::Button& widget() const { return *widget_; }
    // The row layout; nullptr until the row first shows an entry.
    ui::Widget* content() const { return content_.get(); }
    // The entry's place in the list's content; none for a row the page leaves empty.
    std::optional<std::size_t> entry() const { return entry_; }
    engine::Vec2 home() const { return home_; }

    // The control at the path inside the row layout runs the handler on each tap the shared
    // touch handling takes, until the row is filled again. A button gets the press feedback
    // (addButtonEvent), any other widget the plain tap handling (addTouchEndEvent). A control
    // keeps the kind and sound of its first binding. False (and a console line) when the row
    // layout has no widget there.
    bool bindButton(const WidgetPath& path, WidgetHandler handler, std::string sound = kButtonSound);
    bool bindTouchEnd(const WidgetPath& path, WidgetHandler handler, std::string sound = kButtonSound);

private:
    friend class clsBag;

    enum class Binding { Button, TouchEnd };
    struct Control {
        ui::Widget* widget;
        std::shared_ptr<WidgetHandler> handler;
    };

    bool bind(const WidgetPath& path, WidgetHandler handler, std::string sound, Binding binding);
    void clearBindings();

    int index_;
    ui::Button* widget_;
    ui::WidgetPtr content_;
    std::optional<std::size_t> entry_;
    engine::Vec2 home_;
    std::vector<Control> controls_;
};
