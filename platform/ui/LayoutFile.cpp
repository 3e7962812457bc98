/*
 * Turns a layout path into a widget tree in a fixed order: choose the variant, read its bytes,
 * register its atlases, parse. The atlases must come before the parsing, because widgets are given
 * their frames while the tree is built. Problems are both returned and logged.
 */
#include "platform/ui/LayoutFile.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

namespace ui {
namespace {

constexpr std::size_t kSuffixLength = 5; // ".json"
constexpr int kMaxAtlases = 5;

// Cuts five characters without comparing them: "res/UI/shop.json" gives "res/UI/shop". A shorter
// path gives an empty base.
std::string baseOf(std::string_view path) {
    return std::string(path.substr(0, path.size() >= kSuffixLength ? path.size() - kSuffixLength : 0));
}

bool packedHas(const LayoutOptions& options, const std::string& path) {
    if (!options.readPacked) {
        return false;
    }
    const std::optional<std::string> bytes = options.readPacked(path);
    return bytes && !bytes->empty();
}

} // namespace

std::string chooseLayoutVariant(std::string_view path, const LayoutOptions& options) {
    std::string suffix;
    if (options.formType == "ipad") {
        suffix = "_ipad";
    } else if (options.formType == "iphone4") {
        suffix = "_iphone4";
    } else {
        return std::string(path);
    }
    const std::string variant = baseOf(path) + suffix + ".json";
    if (host::fileUtils().isFileExist(variant) || packedHas(options, variant)) {
        return variant;
    }
    return std::string(path);
}

std::vector<std::string> layoutAtlases(std::string_view chosenFile) {
    std::vector<std::string> found;
    const std::string base = baseOf(chosenFile);
    // A gap does not end the search: with "shop1.plist" and "shop3.plist" on disk, both are found.
    for (int n = 1; n <= kMaxAtlases; ++n) {
        const std::string atlas = base + std::to_string(n) + ".plist";
        if (host::fileUtils().isFileExist(atlas)) {
            found.push_back(atlas);
        }
    }
    return found;
}

LoadedLayout loadLayout(std::string_view path, const LayoutOptions& options) {
    LoadedLayout loaded;
    loaded.file = chooseLayoutVariant(path, options);
    std::optional<std::string> bytes = host::fileUtils().getFileData(loaded.file);
    // The disk comes first; the packed resources are asked when the disk read returns no value.
    if (!bytes && options.readPacked) {
        bytes = options.readPacked(loaded.file);
    }
    if (!bytes || bytes->empty()) {
        loaded.problems.push_back("file not found");
    } else {
        for (const std::string& atlas : layoutAtlases(loaded.file)) {
            // An atlas is recorded when the cache reports it as added, since the page later drops
            // what is listed here.
            if (engine::spriteFrameCache().addSpriteFramesWithFile(atlas)) {
                loaded.atlases.push_back(atlas);
            }
        }
        LayoutDocument doc = readLayout(*bytes);
        loaded.root = std::move(doc.root);
        loaded.designSize = doc.designSize;
        // The list is still empty on this branch, so the move overwrites nothing.
        loaded.problems = std::move(doc.problems);
    }
    for (const std::string& problem : loaded.problems) {
        host::logLine("layout " + loaded.file + ": " + problem);
    }
    return loaded;
}

} // namespace ui
