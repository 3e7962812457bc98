/*
 * Checks encodeFile and decodeFile, which rewrite a file in place as a fixed marker followed by
 * the coded content, and back again. Both report success as a bool and log a message that names
 * the path. The tests compare the file's bytes before and after, because a refused call must leave
 * them unchanged.
 */
#include "common/base/FileMarker.h"

#include "platform/host/core/MarkedFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

class FileMarker : public ::testing::Test {
protected:
    // Replaces whatever the file held. The stream is a temporary that closes at the end of its
    // statement, so the content is on disk before the path is returned, and binary mode keeps the
    // CR LF pairs as written.
    std::filesystem::path write(const std::string& content) {
        const auto path = dir / "hero.txt";
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    test::TempDir dir;
    test::LogCapture log;
    const std::string plain = "id\tname\r\n1\tsword\r\n";
};

} // namespace

TEST_F(FileMarker, MarksAndUnmarksInPlace) {
    const auto path = write(plain);
    EXPECT_TRUE(encodeFile(path));
    EXPECT_TRUE(log.contains("加密" + path.string()));
    const std::string marked = read(path);
    EXPECT_EQ(marked, "DovranTechCo" + host::encodeStr(plain));

    EXPECT_TRUE(decodeFile(path));
    EXPECT_TRUE(log.contains("解密" + path.string()));
    EXPECT_EQ(read(path), plain);
    // No temporary file may be left beside the result.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(FileMarker, RefusalsLeaveTheFileAsItWas) {
    const auto path = write(plain);
    EXPECT_FALSE(decodeFile(path));
    EXPECT_TRUE(log.contains(path.string() + "未已加密或文件头不符合"));
    EXPECT_EQ(read(path), plain);

    ASSERT_TRUE(encodeFile(path));
    const std::string marked = read(path);
    // Without this refusal a second call would code the content twice, and one decodeFile would no
    // longer restore it.
    EXPECT_FALSE(encodeFile(path));
    EXPECT_TRUE(log.contains(path.string() + "已加密或文件头冲突"));
    EXPECT_EQ(read(path), marked);

    // The marker matches here but the rest is not valid coded data, so the failure comes after the
    // header check and must still not touch the file.
    write("DovranTechCo" + std::string(20, 'x'));
    EXPECT_FALSE(decodeFile(path)) << "a damaged coded part does not decode";
    EXPECT_EQ(read(path), "DovranTechCo" + std::string(20, 'x'));
}

TEST_F(FileMarker, SmallAndMissingFilesAreLeftAlone) {
    // Ten bytes and none: both are shorter than the 12-byte marker.
    for (const std::string& small : {std::string("0123456789"), std::string()}) {
        const auto path = write(small);
        EXPECT_FALSE(encodeFile(path));
        EXPECT_FALSE(decodeFile(path));
        EXPECT_EQ(read(path), small);
    }
    const auto missing = dir / "missing.txt";
    EXPECT_FALSE(encodeFile(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
}
