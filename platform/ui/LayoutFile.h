#pragma once

// Loading a layout file of "res/UI/": the device variant, its sprite atlases, then the tree.
//   - Variant: the base name is the path less its last five characters (".json"). For the
//     form type "ipad" the file base + "_ipad.json" is loaded instead when it exists on disk
//     or the packed resources hold it (non-empty); "iphone4" likewise with "_iphone4". Any
//     other form type, or a missing variant, loads the given file.
//   - Atlases: for n = 1 to 5, the chosen file's base + n + ".plist", when it exists on disk
//     (the packed resources are not probed for atlases), goes into the sprite-frame cache.
// Every problem of the document is logged as "layout <file>: <problem>".

#include "platform/ui/LayoutReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct LayoutOptions {
    // "ipad", "iphone4", or any other form type.
    std::string formType;
    // The bytes of a file in the host's packed resources, or nothing; empty: no packed resources.
    std::function<std::optional<std::string>(const std::string& path)> readPacked;
};

struct LoadedLayout {
    // nullptr when the file is missing or cannot be used.
    WidgetPtr root;
    // The file that was read (the variant when one was chosen).
    std::string file;
    // The atlas descriptors that were added to the sprite-frame cache, for the page to drop.
    std::vector<std::string> atlases;
    engine::Size designSize;
    std::vector<std::string> problems;
};

std::string chooseLayoutVariant(std::string_view path, const LayoutOptions& options);
std::vector<std::string> layoutAtlases(std::string_view chosenFile);
LoadedLayout loadLayout(std::string_view path, const LayoutOptions& options = {});

} // namespace ui
