/*
 * Checks how version strings are ordered and how the text of a version file becomes the client's
 * settings. fillRemoteConfig writes to the shared g_config only when the whole text is acceptable,
 * so the tests load a good file first and then watch its values survive the bad ones. The fixture
 * puts the build's own values back after each test.
 */
#include "client/config/BuildConfig.h"

#include "client/config/VersionOrder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionOrder, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 1.10 beats 1.9 because 10 > 9, and 02 equals 2. A missing part
    // counts as zero: 2.0 equals 2.0.0 but is below 2.0.1.
    for (const Case& c :
         {Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1}, Case{"2.0.1", "2.0.1", 0}, Case{"2.0", "2.0.0", 0},
          Case{"2.0.1", "2.0", 1}, Case{"2", "10", -1}, Case{"3.0", "2.99.99", 1}, Case{"02.1", "2.1", 0}}) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    }
    // Empty parts, signs and letters give no order at all, which differs from 0, the answer for
    // equal versions.
    for (const char* bad : {"", "2.", ".1", "2.x", "-1", "1..2"}) {
        EXPECT_EQ(compareVersions(bad, "2.0.1"), std::nullopt) << bad;
    }
}

class RemoteConfigTest : public ::testing::Test {
protected:
    // g_config outlives a test, so values read from a file here would otherwise leak into the test
    // of the build values.
    void TearDown() override { g_config = buildVariantConfig(); }
};

TEST_F(RemoteConfigTest, TheBuildValuesUntilAVersionFileIsRead) {
    EXPECT_EQ(getAppVersion(), "2.0.1");
    EXPECT_EQ(g_config.internalVersion, 1000004);
    EXPECT_DOUBLE_EQ(g_config.windwoswidth, 512);
    EXPECT_DOUBLE_EQ(g_config.windwosheight, 908.8);
    EXPECT_FALSE(g_config.formType);
    EXPECT_FALSE(g_config.Current_Version);
    EXPECT_EQ(g_config.remoteConfigUrl, kRemoteConfigUrl);
}

TEST_F(RemoteConfigTest, TakesTheClientsKeysAndRefusesAFileOfTheWrongShapeWhole) {
    // Numbers and strings are both taken for the version and the port, and both end up as text:
    // 7001 is stored as "7001".
    ASSERT_TRUE(fillRemoteConfig(R"({"Current_Version": 100012, "GongGaoList": "2.0.2",
        "ServerList": [{"ServerAddress": "10.0.0.1", "ServerPort": 7001, "ServerID": 3, "ServerName": "s"}],
        "TestServerList": [{"ServerAddress": "10.0.0.2", "ServerPort": "7002", "channel": "uc"}]})"));
    EXPECT_EQ(g_config.Current_Version, "100012");
    EXPECT_EQ(g_config.GongGaoList, "2.0.2");
    ASSERT_EQ(g_config.ServerList.size(), 1U);
    EXPECT_EQ(g_config.ServerList[0].ServerPort, "7001");
    EXPECT_EQ(g_config.ServerList[0].ServerID, 3);
    ASSERT_EQ(g_config.TestServerList.size(), 1U);
    EXPECT_EQ(g_config.TestServerList[0].channel, "uc");
    EXPECT_TRUE(g_config.rawValue.isTable());

    // The good file above stays loaded, so the old version and the single server show that a
    // refused file changes nothing.
    for (const char* bad : {"[1]", "not json", R"({"GongGaoList": 2})",
                            R"({"ServerList": [{"ServerPort": 1}]})", R"({"Current_Version": 1.5})"}) {
        EXPECT_FALSE(fillRemoteConfig(bad)) << bad;
        EXPECT_EQ(g_config.Current_Version, "100012") << bad;
        EXPECT_EQ(g_config.ServerList.size(), 1U) << bad;
    }
}

// Numbers a field cannot hold refuse the file whole, with one line naming the place; the
// extremes that fit are taken.
TEST_F(RemoteConfigTest, NumbersOutOfTheirRangeRefuseTheFileWhole) {
    // The largest values that must still fit: 2^53 for the version, 65535 for a port, and both
    // ends of a 32-bit signed integer.
    ASSERT_TRUE(fillRemoteConfig(R"({"Current_Version": 9007199254740992,
        "ServerList": [{"ServerAddress": "a", "ServerPort": 65535, "ServerID": 2147483647,
                        "ServerState": -2147483648}]})"));
    EXPECT_EQ(g_config.Current_Version, "9007199254740992");
    EXPECT_EQ(g_config.ServerList.at(0).ServerPort, "65535");
    EXPECT_EQ(g_config.ServerList.at(0).ServerID, 2147483647);
    EXPECT_EQ(g_config.ServerList.at(0).ServerState, -2147483648);

    // Each text is paired with the place the log must name. Several sit one step past a limit,
    // such as port 65536 or ServerID 2147483648.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"Current_Version": 1e20})", "Current_Version"},
        {R"({"Current_Version": -1e300})", "Current_Version"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 1, "ServerID": 1e20}]})",
         "ServerList[0].ServerID"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 1, "ServerID": 2147483648}]})",
         "ServerList[0].ServerID"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 1, "ServerState": -2147483649}]})",
         "ServerList[0].ServerState"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 1, "defaultServer": 0.5}]})",
         "ServerList[0].defaultServer"},
        {R"({"TestServerList": [{"ServerAddress": "a", "ServerPort": 1e20}]})",
         "TestServerList[0].ServerPort"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 65536}]})", "ServerList[0].ServerPort"},
        {R"({"ServerList": [{"ServerAddress": "a", "ServerPort": 0}]})", "ServerList[0].ServerPort"},
    };
    for (const auto& [text, place] : bad) {
        // A fresh capture for each text keeps the count of one line from including earlier
        // refusals.
        test::LogCapture log;
        EXPECT_FALSE(fillRemoteConfig(text)) << text;
        ASSERT_EQ(log.lines().size(), 1U) << text;
        // The space after the place makes the match end there, so a longer place that merely
        // starts the same does not pass.
        EXPECT_NE(log.lines()[0].find(std::string("version file ") + place + " "), std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(g_config.Current_Version, "9007199254740992") << text;
        EXPECT_EQ(g_config.ServerList.size(), 1U) << text;
    }
}

} // namespace
