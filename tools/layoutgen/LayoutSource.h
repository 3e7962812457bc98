#pragma once

// The compact source of a layout (docs/layouts.md, "Layout sources"): one line per widget,
// its kind, its name and key=value properties, children indented below it. A property may
// carry a device variant (key@ipad=value). Parts (`define`) are widgets with properties and
// children that lines use like a kind; `import <name>` brings in the parts of <name>.parts.
// Every value is checked against the property's form here, so that a source that parses
// gives a document the reader takes without a problem.

#include "tools/layoutgen/LayoutSchema.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layoutgen {

// The device variants a property may be written for, in the order their files are written.
inline constexpr std::string_view kVariants[] = {"ipad", "iphone4"};

struct Property {
    std::string key;     // dotted for nested members: "title.text"
    std::string variant; // empty for every device
    Json value;
};

struct SourceWidget {
    std::string kind; // a widget kind, or an element type inside a rich text
    std::string name;
    std::vector<Property> properties;
    std::vector<SourceWidget> children;
    std::string where; // "<file>:<line>"
};

struct LayoutSource {
    std::vector<Property> header; // the `layout` line: design
    SourceWidget root;
};

struct PartsFile {
    std::string file; // for messages
    std::string text;
};
// The parts file that `import <name>` names; nullopt when there is none.
using PartsReader = std::function<std::optional<PartsFile>(const std::string& name)>;

struct ParsedSource {
    std::optional<LayoutSource> layout; // nullopt when there are errors
    std::vector<std::string> errors;    // "<file>:<line>: <reason>"
};

ParsedSource parseSource(std::string_view text, const std::string& file, const PartsReader& readParts);

} // namespace layoutgen
