// Feeds arbitrary bytes, as an atlas descriptor on disk, to the sprite-frame cache, then makes
// a sprite of the frame "a" and drops the atlas again: loaded or refused, never a crash.

#include "EngineStage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::EngineStage& stage = fuzz::EngineStage::begin();
    stage.write("res/atlas.png", std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40", 24));
    stage.write("res/fuzz.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SpriteFrameCache& cache = engine::spriteFrameCache();
    if (!cache.addSpriteFramesWithFile("res/fuzz.plist")) {
        return 0;
    }
    if (cache.spriteFrameByName("a")) {
        stage.scene().addChild(engine::Sprite::createWithSpriteFrameName("a"));
        stage.frame(0);
    }
    cache.removeSpriteFramesFromFile("res/fuzz.plist");
    return 0;
}
