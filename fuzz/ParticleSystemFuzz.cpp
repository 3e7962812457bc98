// Feeds arbitrary bytes, as a particle descriptor on disk, to the particle system, then runs
// and draws it for a few frames: a running or an empty system, never a crash.

#include "EngineStage.h"
#include "platform/engine/ParticleSystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::EngineStage& stage = fuzz::EngineStage::begin();
    stage.write("res/fuzz.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::ParticleSystemPtr system = engine::ParticleSystem::create("res/fuzz.plist");
    system->setAutoRemoveOnFinish(true);
    stage.scene().addChild(system);
    for (double dt : {0.0, 0.1, 0.5, 2.0}) {
        stage.frame(dt);
    }
    return 0;
}
