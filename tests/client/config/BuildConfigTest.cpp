#include "client/config/BuildConfig.h"

#include "client/config/VersionOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionOrder, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& c :
         {Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1}, Case{"2.0.1", "2.0.1", 0}, Case{"2.0", "2.0.0", 0},
          Case{"2.0.1", "2.0", 1}, Case{"2", "10", -1}, Case{"3.0", "2.99.99", 1}, Case{"02.1", "2.1", 0}}) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    }
    for (const char* bad : {"", "2.", ".1", "2.x", "-1", "1..2"}) {
        EXPECT_EQ(compareVersions(bad, "2.0.1"), std::nullopt) << bad;
    }
}

class RemoteConfigTest : public ::testing::Test {
protected:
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

    for (const char* bad : {"[1]", "not json", R"({"GongGaoList": 2})",
                            R"({"ServerList": [{"ServerPort": 1}]})", R"({"Current_Version": 1.5})"}) {
        EXPECT_FALSE(fillRemoteConfig(bad)) << bad;
        EXPECT_EQ(g_config.Current_Version, "100012") << bad;
        EXPECT_EQ(g_config.ServerList.size(), 1U) << bad;
    }
}

} // namespace
