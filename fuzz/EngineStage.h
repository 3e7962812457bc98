#pragma once

// For the targets whose parser reads its descriptor from a file: one temporary resource folder
// per process (removed at exit) that the input is written into, and a fresh running scene for
// each input, with the engine's caches emptied.

#include "platform/engine/Scene.h"

#include <filesystem>
#include <string_view>

namespace fuzz {

class EngineStage {
public:
    // The stage, reset for the next input.
    static EngineStage& begin();

    // Writes the bytes under the resource folder; the name is relative to it.
    void write(std::string_view name, std::string_view bytes) const;
    engine::Scene& scene() const { return *scene_; }
    // Steps the director by the given time and draws the frame (headless).
    void frame(double dt) const;

private:
    EngineStage();
    ~EngineStage();

    std::filesystem::path folder_;
    engine::ScenePtr scene_;
};

} // namespace fuzz
