/*
 * Checks the process-wide resource dictionary: lookups on disk and inside packed zips, the ignore
 * list and the async switch. The dictionary is one shared object, so each test relies on the
 * fixture's TearDown to clear what it added. The first test fills both places and asks for a path
 * from each, which shows that neither lookup falls back on the other.
 */
#include "platform/host/resources/ResourceDict.h"

#include "ResourcesFixture.h"

namespace {

using host::resourceDict;
using test::ResourcesTest;

TEST_F(ResourcesTest, IsFileExistLooksOnDiskAndIsFileInResZipInsideThePackedResources) {
    put("res/Effect/fire.plist", "{}");
    ASSERT_TRUE(test::makeZip(packed / "res/init.zip", {{"res/UI/ui_alert_ipad.json", "{}"}}));
    // The name is relative to the resource root, which SetUp points at the packed folder where
    // makeZip has just written the archive.
    ASSERT_TRUE(host::packedResources().addResZip("res/init.zip"));

    EXPECT_TRUE(resourceDict().isFileExist("res/Effect/fire.plist"));
    EXPECT_FALSE(resourceDict().isFileInResZip("res/Effect/fire.plist"));
    EXPECT_FALSE(resourceDict().isFileExist("res/UI/ui_alert_ipad.json"));
    EXPECT_TRUE(resourceDict().isFileInResZip("res/UI/ui_alert_ipad.json"));
    EXPECT_FALSE(resourceDict().isFileExist("res/UI/none.json"));
    EXPECT_FALSE(resourceDict().isFileInResZip("res/UI/none.json"));
}

TEST_F(ResourcesTest, AnIgnoredNameMatchesItselfOrAPathEndingInIt) {
    resourceDict().addIgnoreFile("icon.jpg");
    resourceDict().addIgnoreFile("res/Icons/face.png");
    // A matching suffix is not enough: it must be the whole path or follow a slash.
    // "/game/xres/Icons/face.png" fails on the x before "res", and "face.png" fails because it is
    // shorter than the ignored name.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"icon.jpg", true},
        {"/home/player/.local/share/immortal-client/icon.jpg", true},
        {"res/Icons/face.png", true},
        {"/game/res/Icons/face.png", true},
        {"myicon.jpg", false},
        {"/data/myicon.jpg", false},
        {"icon.jpg.bak", false},
        {"face.png", false},
        {"/game/xres/Icons/face.png", false},
    };
    for (const auto& [path, ignored] : cases) {
        EXPECT_EQ(resourceDict().isIgnored(path), ignored) << path;
    }
}

TEST_F(ResourcesTest, TheAsyncSwitchStartsOffAndKeepsWhatALoaderRestores) {
    EXPECT_FALSE(resourceDict().isEnableAsyn());
    const bool saved = resourceDict().isEnableAsyn();
    resourceDict().enableAsyn(true);
    EXPECT_TRUE(resourceDict().isEnableAsyn());
    resourceDict().enableAsyn(saved);
    EXPECT_FALSE(resourceDict().isEnableAsyn());
}

} // namespace
