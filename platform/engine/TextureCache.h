#pragma once

// The texture cache: one texture per full path. A missing or unreadable image gives the
// shared placeholder (64 x 64) and a log line, never a crash; placeholders are not cached,
// so a file that appears later loads on the next request. Files on the resource dictionary's
// ignore list (host::ResourceDict::addIgnoreFile) are never kept. One cache per process.

#include "platform/engine/Texture.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The path is looked up through the file utilities' search paths.
    TexturePtr addImage(std::string_view path);
    // The cached texture, or nullptr.
    TexturePtr textureForKey(std::string_view path) const;
    // Forgets the texture, so the next addImage reads the file again (a rewritten avatar).
    void removeTextureForKey(std::string_view path);
    // Forgets every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

    static TexturePtr placeholder();

private:
    std::string keyFor(std::string_view path) const;

    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::uint64_t nextSerial_ = 1;
};

inline TextureCache& textureCache() {
    return TextureCache::instance();
}

} // namespace engine
