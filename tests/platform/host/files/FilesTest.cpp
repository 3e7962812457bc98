/*
 * Exercises file lookup, writing and the stored user defaults on real temporary folders. One
 * folder plays the packed resources and another the writable area, and the setup points the global
 * file utilities at both. The defaults live in a file inside the writable folder, so they are
 * reloaded whenever that folder changes. Teardown resets both globals so that nothing leaks into
 * the next test.
 */
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using host::fileUtils;
using host::userDefault;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // Joining with an empty name adds the trailing separator to the folder.
        fileUtils().setResourceRoot((packed / "").string());
        fileUtils().setWritablePath((writable / "").string());
        fileUtils().setSearchPaths({fileUtils().resourceRoot()});
        // Comes after the paths are set, so that values held from an earlier folder are dropped.
        userDefault().reload();
    }
    void TearDown() override {
        fileUtils().reset();
        userDefault().reload();
    }
    static void put(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // test reads them.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    test::TempDir packed;
    test::TempDir writable;
};

TEST_F(Files, DownloadedFilesWinOverPackedOnesOnceTheSearchPathIsSet) {
    put(packed / "res/UI/a.json", "packed");
    put(packed / "res/UI/b.json", "only packed");
    put(packed / "res/UI/c.json", "packed c");
    put(writable / "res/UI/a.json", "unpacked");
    put(writable / "res/UI/c.json", "unpacked c");
    put(writable / "newResouce/res/UI/c.json", "updated c");
    EXPECT_EQ(fileUtils().getFileData("res/UI/a.json"), "packed");
    // Until this call only the packed root is searched. Afterwards the order is newResouce inside
    // the writable folder, the writable folder itself, then the packed root. c.json exists in all
    // three and comes from the first, a.json from the second, and b.json falls through to the
    // last.
    fileUtils().initSearchPath();
    EXPECT_EQ(fileUtils().getFileData("res/UI/a.json"), "unpacked");
    EXPECT_EQ(fileUtils().getFileData("res/UI/b.json"), "only packed");
    EXPECT_EQ(fileUtils().getFileData("res/UI/c.json"), "updated c");
    EXPECT_EQ(fileUtils().getFileData("res/UI/none.json"), std::nullopt);
    EXPECT_TRUE(fileUtils().isDirectoryExist("res/UI"));
}

// Sets or clears an environment variable for one test.
class EnvOverride {
public:
    // A null value clears the variable. Only the pointer to the name is kept, so the name must
    // outlive the object, as a literal does.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because the pointer from getenv may no longer be valid once the
            // variable is changed.
            old_ = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was not set before is removed again, not left as an empty one.
    ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(Files, TheWritableFolderDefaultsToTheXdgDataFolderAndCanBeOverridden) {
    struct Case {
        const char* writable;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The explicit path beats XDG_DATA_HOME, which beats the folder under HOME. An empty
    // XDG_DATA_HOME counts the same as one that is not set.
    const std::vector<Case> cases = {
        {nullptr, "/data/xdg", "/home/p", "/data/xdg/immortal-client/"},
        {nullptr, "", "/home/p", "/home/p/.local/share/immortal-client/"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/immortal-client/"},
        {"/tmp/ic-writable", "/data/xdg", "/home/p", "/tmp/ic-writable/"},
    };
    for (const Case& c : cases) {
        EnvOverride writablePath("IC_WRITABLE_PATH", c.writable);
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        // Follows the overrides because the default folder is worked out from the environment that
        // is in force now.
        fileUtils().reset();
        EXPECT_EQ(fileUtils().writablePath(), c.expected) << c.expected;
        EXPECT_EQ(fileUtils().downloadedResourcePath(), c.expected + "newResouce/");
    }
    // Given without a trailing slash; the getter returns it with one, so callers can append names
    // directly.
    fileUtils().setWritablePath((writable / "elsewhere").string());
    EXPECT_EQ(fileUtils().writablePath(), (writable / "elsewhere/").string());
}

TEST_F(Files, AFullPathFromARelativeRootReadsAgain) {
    put(packed / "res/a.png", "bytes");
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(packed.path().parent_path());
    fileUtils().setResourceRoot(packed.path().filename().string());
    const std::string full = fileUtils().fullPathForFilename("res/a.png");
    // The working folder is restored before the read. The path can only work from here if it was
    // made absolute while the relative root still resolved.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(fileUtils().getFileData(full), "bytes") << full;
}

TEST_F(Files, WritesAppendsAndRemovesInsideTheWritableFolder) {
    ASSERT_TRUE(fileUtils().writeFile("logs/error.txt", "one"));
    ASSERT_TRUE(fileUtils().appendFile("logs/error.txt", "two"));
    const std::string full = fileUtils().writablePathFor("logs/error.txt");
    EXPECT_EQ(fileUtils().getFileData(full), "onetwo");
    // The atomic write leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(full + ".tmp"));
    // Writing replaces the whole content, unlike the append above.
    ASSERT_TRUE(fileUtils().writeFile("logs/error.txt", "three"));
    EXPECT_EQ(fileUtils().getFileData(full), "three");

    EXPECT_TRUE(fileUtils().removeFile("logs/error.txt"));
    EXPECT_FALSE(fileUtils().isFileExist(full));
    test::LogCapture log;
    // Removing a file that is already gone counts as a failure and is logged.
    EXPECT_FALSE(fileUtils().removeFile("logs/error.txt"));
    EXPECT_TRUE(log.contains("cannot remove"));

    EXPECT_TRUE(fileUtils().createDirectory("voice/clips"));
    EXPECT_TRUE(fileUtils().isDirectoryExist(fileUtils().writablePathFor("voice/clips")));
    // Removes the folder although clips is still inside it.
    EXPECT_TRUE(fileUtils().removeDirectory("voice"));
    EXPECT_FALSE(fileUtils().isDirectoryExist(fileUtils().writablePathFor("voice")));
}

TEST_F(Files, UserDefaultsPersistAndKeepTheirKinds) {
    userDefault().setStringForKey("name", "daoist");
    userDefault().setBoolForKey("initedApp2.0.1", true);
    userDefault().setIntegerForKey("count", 7);
    userDefault().setDoubleForKey("volume", 0.5);
    // Drops what is in memory, so the checks below see only what the setters have already written
    // to disk.
    userDefault().reload();
    EXPECT_EQ(userDefault().getStringForKey("name"), "daoist");
    EXPECT_TRUE(userDefault().getBoolForKey("initedApp2.0.1"));
    EXPECT_EQ(userDefault().getIntegerForKey("count"), 7);
    EXPECT_DOUBLE_EQ(userDefault().getDoubleForKey("volume"), 0.5);
    // Another kind of value than asked for gives the fallback.
    EXPECT_EQ(userDefault().getIntegerForKey("name", -1), -1);
    EXPECT_EQ(userDefault().getStringForKey("count", "none"), "none");

    userDefault().deleteValueForKey("name");
    userDefault().reload();
    EXPECT_FALSE(userDefault().hasKey("name"));
    EXPECT_TRUE(userDefault().hasKey("count"));
}

TEST_F(Files, AnUnreadableDefaultsFileIsKeptAsideNotOverwritten) {
    // The text breaks off inside a string. It is written after the setup's reload and still gets
    // noticed, so the file is read on first use and not during the reload.
    put(writable / "UserDefault.json", "{\"name\": \"dao");
    test::LogCapture log;
    EXPECT_EQ(userDefault().getStringForKey("name", "fallback"), "fallback");
    EXPECT_TRUE(log.contains("does not parse"));
    // The damaged bytes are kept unchanged under another name, which leaves the original name free
    // for the save that follows.
    EXPECT_EQ(fileUtils().getFileData((writable / "UserDefault.json.corrupt").string()), "{\"name\": \"dao");
    userDefault().setStringForKey("name", "fresh");
    userDefault().reload();
    EXPECT_EQ(userDefault().getStringForKey("name"), "fresh");
}

} // namespace
