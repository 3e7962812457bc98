#pragma once

// The sprite-frame cache, filled from atlas descriptors. A descriptor (".plist" by name) is a
// JSON document of our own: {"texture": image path relative to the descriptor, "frames":
// [{"name", "x", "y", "w", "h", "rotated", "offsetX", "offsetY", "sourceW", "sourceH"}]}.
// Frames of a later descriptor replace frames of the same name. One cache per process.

#include "platform/engine/SpriteFrame.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // False, with a log line, when the descriptor is missing or does not parse; adding the
    // same descriptor twice changes nothing.
    bool addSpriteFramesWithFile(std::string_view descriptorPath);
    // Drops the frames that this descriptor added, except those another loaded one defines too.
    void removeSpriteFramesFromFile(std::string_view descriptorPath);
    SpriteFramePtr spriteFrameByName(std::string_view name) const;
    bool isLoaded(std::string_view descriptorPath) const;
    void removeAll();
    std::size_t size() const { return frames_.size(); }

private:
    std::map<std::string, SpriteFramePtr, std::less<>> frames_;
    // Descriptor path -> the names it added.
    std::map<std::string, std::vector<std::string>, std::less<>> files_;
};

inline SpriteFrameCache& spriteFrameCache() {
    return SpriteFrameCache::instance();
}

} // namespace engine
