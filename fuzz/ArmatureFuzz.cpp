// Feeds arbitrary bytes, as the armature descriptor "fuzz" on disk, to the armature builder,
// then plays each of its movements for a few frames: an armature with or without data, never
// a crash.

#include "EngineStage.h"
#include "platform/engine/Armature.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::EngineStage& stage = fuzz::EngineStage::begin();
    stage.write("res/Armatures/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::ArmaturePtr armature = engine::Armature::create("fuzz");
    stage.scene().addChild(armature);
    for (std::size_t i = 0; i < armature->movementCount() && i < 4; ++i) {
        armature->playByIndex(static_cast<int>(i));
        stage.frame(0);
        stage.frame(0.5);
    }
    return 0;
}
