/*
 * Turns atlas descriptors into shared sprite frames that are looked up by name. Loading reads and
 * parses the descriptor, gets its image from the texture cache, and fills two maps: the frames by
 * name, and the names each descriptor added. Removal works from the second map, so both must
 * change together. Frames are handed out as shared pointers, so a frame dropped here lives on
 * while a sprite holds it.
 */
#include "platform/engine/SpriteFrameCache.h"

#include "platform/engine/DescriptorFields.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/main.plist" gives "ui/",
    // and "main.plist" gives an empty folder.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view descriptorPath) {
    // The path as given is the key, so a descriptor is read again only after it has been removed.
    if (isLoaded(descriptorPath)) {
        return true;
    }
    const std::optional<std::string> text = host::fileUtils().getFileData(descriptorPath);
    if (!text) {
        host::logOnce("sprite atlas not found: " + std::string(descriptorPath));
        return false;
    }
    // With exceptions switched off, bad JSON gives a discarded value, which is no object and so
    // fails the check below.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array()) {
        host::logOnce("sprite atlas does not parse: " + std::string(descriptorPath));
        return false;
    }
    const std::string textureName = descriptor::text(doc, "texture");
    const TexturePtr texture = textureCache().addImage(folderOf(descriptorPath) + textureName);
    std::vector<std::string> names;
    for (const auto& f : doc["frames"]) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) {
            host::logLine("sprite atlas " + std::string(descriptorPath) +
                          ": a frame without a name is skipped");
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = f["name"].get<std::string>();
        frame->texture = texture;
        frame->rect = {{descriptor::number(f, "x"), descriptor::number(f, "y")},
                       {descriptor::number(f, "w"), descriptor::number(f, "h")}};
        frame->rotated = descriptor::flag(f, "rotated");
        frame->offset = {descriptor::number(f, "offsetX"), descriptor::number(f, "offsetY")};
        frame->originalSize = {descriptor::number(f, "sourceW", frame->rect.size.width),
                               descriptor::number(f, "sourceH", frame->rect.size.height)};
        names.push_back(frame->name);
        // Assignment, not emplace, lets a later atlas take over a name; sprites already showing
        // the old frame keep it.
        frames_[frame->name] = std::move(frame);
    }
    files_.emplace(std::string(descriptorPath), std::move(names));
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view descriptorPath) {
    auto file = files_.find(descriptorPath);
    if (file == files_.end()) {
        return;
    }
    for (const auto& name : file->second) {
        auto it = frames_.find(name);
        // A frame that another loaded atlas also defines stays for that atlas.
        const bool replacedLater = std::any_of(files_.begin(), files_.end(), [&](const auto& other) {
            return other.first != file->first &&
                   std::find(other.second.begin(), other.second.end(), name) != other.second.end();
        });
        // The lookup can come up empty when the descriptor lists a name twice: the first pass has
        // already erased it.
        if (it != frames_.end() && !replacedLater) {
            frames_.erase(it);
        }
    }
    // Erased last, because the loop above reads both the path and the names from this entry.
    files_.erase(file);
}

SpriteFramePtr SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isLoaded(std::string_view descriptorPath) const {
    return files_.contains(descriptorPath);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    files_.clear();
}

} // namespace engine
