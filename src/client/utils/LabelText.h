#pragma once

// The text of the label widgets (text, digit-atlas and bitmap-font labels) read and set
// alike.

#include "platform/ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>

// Nothing for a widget that is no label.
std::optional<std::string> labelString(const engine::Node& node);
// False for a node that is no label.
bool setLabelString(engine::Node& node, std::string_view text);
