// Using an item end to end: a tap on its row's use button sends the request to the loopback
// game server, the busy indicator takes a second tap while the answer is awaited, and the
// three rewards of the answer pop up one after another.

#include "ItemBagFixture.h"
#include "client/Session.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/response/EventResponse.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <algorithm>

#include <item.pb.h>
#include <playerinfo.pb.h>

namespace {

using test::ItemBagTest;

constexpr InstanceId kSavedItem = 77;

TEST_F(ItemBagTest, TappingUseSendsOnceAndTheAnswersRewardsPopUpOneAfterAnother) {
    const int type = test::usableItem();
    loopback::ServerOptions options;
    ItemMsg item;
    item.set_id(kSavedItem);
    item.set_type(type);
    item.set_count(2);
    options.save.items.push_back(item);
    PlayerInfoMsg& player = options.save.playerinfo.emplace();
    player.set_name("player");
    player.set_guiderecordflags(test::kTutorialFinished);
    loopback::GameServer server(options);
    engine::ScenePtr list = std::dynamic_pointer_cast<engine::Scene>(bed.scene()->shared_from_this());
    ASSERT_TRUE(test::connectToLoopback(server));
    ASSERT_TRUE(test::loginToLoopback(server));
    // The login puts the hub in place; the list is opened afterwards.
    ASSERT_TRUE(test::deliverUntil(server, [] { return GetMainScene() != nullptr; }));
    bed.advance(test::ClientBed::kFrameSeconds);
    bed.run(list);

    own(kItemBagShowTypeNormal, {{kSavedItem, type, 2}});
    ASSERT_TRUE(bed.tap(rowPath(1, "btn_use")));
    bed.advance(0.5);
    EXPECT_FALSE(bed.tap(rowPath(1, "btn_use"))) << "the busy indicator let the second tap through";
    const auto sent = server.expect("msgUseItem");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body<msgUseItem>()->id(), kSavedItem);
    ASSERT_TRUE(test::deliverUntil(server, [] { return !g_eventResponse.isPending("msgUseItemResponse"); }));
    EXPECT_FALSE(server.expect("msgUseItem")) << "the second tap sent again";

    std::vector<engine::Node*> shown;
    for (const engine::NodePtr& child : bed.scene()->children()) {
        if (child->name() == "pnl_itemWindow") {
            shown.push_back(child.get());
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    const auto started = [&] {
        return static_cast<int>(
            std::count_if(shown.begin(), shown.end(), [](engine::Node* n) { return n->scale() > 0; }));
    };
    const std::pair<double, int> timeline[] = {{0.05, 1}, {0.6, 1}, {0.1, 2}, {0.6, 2}, {0.1, 3}};
    for (const auto& [step, count] : timeline) {
        bed.advance(step);
        EXPECT_EQ(started(), count) << "at " << bed.now();
    }
    g_eventResponse.clear();
    net.reset();
}

} // namespace
