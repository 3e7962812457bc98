/*
 * Gives each fuzz input a clean engine while one temporary folder serves the whole process. The
 * first begin() constructs the stage and points the file utilities at the folder; each call then
 * clears the caches and starts a new scene. Files stay between inputs, so a target replaces its
 * own by writing the same name again.
 */
#include "EngineStage.h"

#include "QuietLog.h"
#include "platform/engine/Armature.h"
#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/headless/HeadlessRenderer.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

// A file system in memory where there is one: a file written for every input is then cheap.
std::filesystem::path tempRoot() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

} // namespace

EngineStage& EngineStage::begin() {
    static EngineStage stage;
    engine::director().reset();
    // Targets reuse one descriptor name, so an entry left in a cache could hide the bytes of the
    // new input.
    engine::textureCache().removeAllTextures();
    engine::spriteFrameCache().removeAll();
    engine::ArmatureDataCache::instance().removeAll();
    stage.scene_ = std::make_shared<engine::Scene>();
    engine::director().runWithScene(stage.scene_);
    engine::director().step(0);
    return stage;
}

EngineStage::EngineStage() {
    quietLog();
    std::string pattern = (tempRoot() / "ic-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    folder_ = pattern;
    host::fileUtils().setResourceRoot(folder_.string());
    host::fileUtils().setWritablePath((folder_ / "writable").string());
    host::fileUtils().initSearchPath();
}

EngineStage::~EngineStage() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void EngineStage::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the engine opens the file. Truncation keeps no tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void EngineStage::frame(double dt) const {
    static render::HeadlessRenderer renderer;
    engine::director().step(dt);
    engine::director().drawFrame(renderer);
}

} // namespace fuzz
