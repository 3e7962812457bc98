/*
 * Plays one item use against a real loopback server on a local port: connect, log in, send the
 * request, then pump both ends until the answer has been handled. The reward windows are then
 * collected from the scene, and virtual time is stepped to see them start in turn.
 */
#include "HookPage.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Scene.h"
#include "tools/gameServer/GameServer.h"

#include <item.pb.h>
#include <login.pb.h>

namespace {

using test::PushTest;

constexpr std::int64_t kSavedItem = 77;

// The save holds two of the item, so the server has something to use when the request names its
// id.
loopback::ServerOptions withAnItem() {
    loopback::ServerOptions options;
    ItemMsg item;
    item.set_id(kSavedItem);
    item.set_type(5001);
    item.set_count(2);
    options.save.items.push_back(item);
    return options;
}

// Using an item of the save end to end: the request goes to the loopback game server, and the
// three rewards of its answer pop up one after another.
TEST_F(PushTest, UsingAnItemPopsUpTheAnswersRewardsOneAfterAnother) {
    loopback::GameServer server(withAnItem());
    net = std::make_shared<host::GameConnection>();
    net->start();
    net->setPacketHandler(&spt_OnPacketHandler);
    ASSERT_TRUE(net->connect("127.0.0.1", server.port(), true));
    // Pumping continues until both ends see the connection; the bound of 2000 rounds makes a
    // failed connection end the test instead of hanging it.
    for (int i = 0; i < 2000 && !(server.hasClient() && net->isConnected()); ++i) {
        server.pump();
    }
    loginRequest login;
    login.set_username("player");
    sendMsg("loginRequest", login);
    ASSERT_TRUE(server.expect("loginRequest"));

    msgUseItem use;
    use.set_id(kSavedItem);
    sendMsg("msgUseItem", use, "msgUseItemResponse");
    const auto sent = server.expect("msgUseItem");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body<msgUseItem>()->id(), kSavedItem);
    // The server must be pumped to handle the traffic, and processPacket() hands what has arrived
    // to the dispatcher, which clears the await.
    for (int i = 0; i < 2000 && g_eventResponse.isPending("msgUseItemResponse"); ++i) {
        server.pump();
        net->processPacket();
    }
    ASSERT_FALSE(g_eventResponse.isPending("msgUseItemResponse"));

    std::vector<engine::Node*> shown;
    for (const engine::NodePtr& child : bed.scene()->children()) {
        if (child->name() == "pnl_itemWindow") {
            shown.push_back(child.get());
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    // All three windows exist from the start, so a scale above zero, and not presence, tells which
    // have begun to pop up.
    const auto started = [&] {
        return static_cast<int>(
            std::count_if(shown.begin(), shown.end(), [](engine::Node* n) { return n->scale() > 0; }));
    };
    // Steps add up to 0.05, 0.65, 0.75, 1.35 and 1.45 s, so the second window must start between
    // 0.65 and 0.75 s and the third between 1.35 and 1.45 s.
    const std::pair<double, int> timeline[] = {{0.05, 1}, {0.6, 1}, {0.1, 2}, {0.6, 2}, {0.1, 3}};
    for (const auto& [step, count] : timeline) {
        bed.advance(step);
        EXPECT_EQ(started(), count) << "at " << bed.now();
    }
    net.reset();
}

} // namespace
