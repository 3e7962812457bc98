/*
 * Checks that the lookup gives a pointer to one shared list for "xy", and null for an absent
 * channel and for the other names tried, among them the upper-case "XY".
 */
#include "CH/ch_serverList/ServerList.h"

#include <gtest/gtest.h>

TEST(ServerList, OnlyTheXyChannelHasABuiltInList) {
    const std::vector<ServerInfo>* xy = ch_getServerList("xy");
    // Ends the test on null, since the pointer is dereferenced next.
    ASSERT_NE(xy, nullptr);
    ASSERT_EQ(xy->size(), 1u);
    const ServerInfo& server = xy->front();
    EXPECT_EQ(server.ServerID, 10002);
    EXPECT_EQ(server.ServerName, "一区  兜率宫");
    EXPECT_EQ(server.ServerPort, "7001");
    EXPECT_EQ(server.ServerState, 2);
    EXPECT_EQ(server.defaultServer, 1);
    EXPECT_EQ(server.channel, std::nullopt);
    EXPECT_FALSE(server.ServerAddress.empty());
    // Compares addresses, not contents.
    EXPECT_EQ(ch_getServerList("xy"), xy) << "the same list on every call";

    for (const char* other : {"tb", "uc", "appstore", "", "XY"}) {
        EXPECT_EQ(ch_getServerList(other), nullptr) << other;
    }
    EXPECT_EQ(ch_getServerList(std::nullopt), nullptr);
}
