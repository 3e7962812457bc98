/*
 * Resolves image paths to full paths and keeps one shared texture for each, holding only the size
 * read from the file's bytes. Lookup and removal build their key the same way as loading, so any
 * path that resolves to the same file finds the same entry.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/ImageSize.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ResourceDict.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::placeholder() {
    // Serial 0 is never given to a loaded image, since nextSerial_ starts at 1.
    static const TexturePtr p = std::make_shared<const Texture>(Texture{"", {64, 64}, true, 0});
    return p;
}

std::string TextureCache::keyFor(std::string_view path) const {
    std::string full = host::fileUtils().fullPathForFilename(path);
    // A path that does not resolve serves as its own key, so the lookup simply compares it with
    // the stored full paths.
    return full.empty() ? std::string(path) : full;
}

TexturePtr TextureCache::addImage(std::string_view path) {
    const std::string full = host::fileUtils().fullPathForFilename(path);
    if (full.empty()) {
        host::logOnce("image not found: " + std::string(path));
        return placeholder();
    }
    // A file the game rewrites while it runs is read anew every time and never kept.
    const bool ignored = host::resourceDict().isIgnored(full);
    if (auto it = textures_.find(full); it != textures_.end() && !ignored) {
        return it->second;
    }
    const std::optional<std::string> bytes = host::fileUtils().getFileData(full);
    const std::optional<Size> size = bytes ? readImageSize(*bytes) : std::nullopt;
    if (!size) {
        host::logOnce("image not readable: " + full);
        return placeholder();
    }
    auto texture = std::make_shared<const Texture>(Texture{full, *size, false, nextSerial_++});
    if (ignored) {
        // Drops a copy that was cached before the file came onto the ignore list.
        textures_.erase(full);
    } else {
        textures_.emplace(full, texture);
    }
    return texture;
}

TexturePtr TextureCache::textureForKey(std::string_view path) const {
    const std::string key = keyFor(path);
    auto it = textures_.find(key);
    return it == textures_.end() || host::resourceDict().isIgnored(key) ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(std::string_view path) {
    if (auto it = textures_.find(keyFor(path)); it != textures_.end()) {
        textures_.erase(it);
    }
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. Frames in the sprite-frame cache hold their atlas
    // texture too, so it stays until they are gone.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace engine
