#pragma once

// Builds a widget tree from a layout document, our own JSON format (docs/layouts.md). The
// reader is strict about shape and lenient about content: a document that does not parse or
// has no root widget gives nothing; a widget of an unknown kind is left out with its
// subtree; an unknown property or a value of the wrong type is ignored. Each of these is
// reported as one problem naming the widget's path.

#include "platform/ui/Widget.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct LayoutDocument {
    // nullptr when the document cannot be used at all.
    WidgetPtr root;
    // Design size the layout was made for, when the document names one.
    engine::Size designSize;
    std::vector<std::string> problems;
};

LayoutDocument readLayout(std::string_view json);

} // namespace ui
