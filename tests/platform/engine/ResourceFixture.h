#pragma once

// An engine test whose resource and writable folders are fresh temporary ones, with helpers
// that write the image headers and descriptors the engine reads.

#include "EngineFixture.h"
#include "platform/engine/Armature.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ResourceDict.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class ResourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host::fileUtils().setResourceRoot(packed.path().string());
        host::fileUtils().setWritablePath(writable.path().string());
        host::fileUtils().initSearchPath();
        clearCaches();
    }
    void TearDown() override {
        EngineTest::TearDown();
        clearCaches();
        host::resourceDict().reset();
        host::fileUtils().reset();
    }
    static void clearCaches() {
        engine::textureCache().removeAllTextures();
        engine::spriteFrameCache().removeAll();
        engine::ArmatureDataCache::instance().removeAll();
    }

    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The first bytes of a PNG of that size: all the engine reads.
    static std::string png(unsigned w, unsigned h) {
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (unsigned v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                b.push_back(static_cast<char>((v >> shift) & 0xFF));
            }
        }
        b.append("\x08\x06\0\0\0", 5);
        return b;
    }
    // A JPEG start: SOI, an APP0 segment, then a baseline frame header of that size.
    static std::string jpeg(unsigned w, unsigned h) {
        std::string b("\xFF\xD8\xFF\xE0\x00\x06JFIF\xFF\xC0\x00\x11\x08", 15);
        b.push_back(static_cast<char>(h >> 8));
        b.push_back(static_cast<char>(h & 0xFF));
        b.push_back(static_cast<char>(w >> 8));
        b.push_back(static_cast<char>(w & 0xFF));
        b.append("\x03\x01\x22\x00", 4);
        return b;
    }

    TempDir packed;
    TempDir writable;
};

} // namespace test
