#pragma once

// The layout contract: the widget paths that code looks up in a layout, each with the kind
// it expects (by default the kind that the last name's prefix stands for: "btn_" a button,
// "img_" an image, ...). checkContract reports every path that is missing and every widget
// of the wrong kind, and every widget of the layout whose name prefix disagrees with its
// kind. The contract tool (tools/layoutcontract) runs it over contract files.

#include "platform/ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ContractPath {
    std::string path;
    // nullopt: the kind that the prefix of the last name stands for, if any.
    std::optional<WidgetKind> kind;
};

// The kinds a name prefix stands for; empty for a name without a known prefix.
std::vector<WidgetKind> kindsForName(std::string_view name);

std::vector<std::string> checkContract(engine::Node& root, const std::vector<ContractPath>& paths);

struct ContractEntry {
    std::string layout;
    std::vector<ContractPath> paths;
};

// A contract file: {"<layout path>": ["path", {"path": "...", "kind": "Button"}, ...], ...}.
// Problems of the file itself go to `problems`.
std::vector<ContractEntry> readContract(std::string_view json, std::vector<std::string>& problems);

// Checks the layout and each of its device variants that exists, loading each one; the
// messages name the file.
std::vector<std::string> checkLayoutFile(const ContractEntry& entry);

} // namespace ui
