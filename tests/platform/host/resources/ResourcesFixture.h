#pragma once

// A fresh resource folder, with the process's packed resources and resource dictionary
// emptied after each test.

#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/PackedResources.h"
#include "platform/host/resources/ResourceDict.h"
#include "platform/host/resources/ZipMaker.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace test {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { host::fileUtils().setResourceRoot(packed.path().string()); }
    void TearDown() override {
        host::packedResources().reset();
        host::resourceDict().reset();
        host::fileUtils().reset();
    }
    void put(const std::filesystem::path& name, const std::string& bytes) const {
        std::filesystem::create_directories((packed / name).parent_path());
        std::ofstream(packed / name, std::ios::binary) << bytes;
    }

    TempDir packed;
};

} // namespace test
