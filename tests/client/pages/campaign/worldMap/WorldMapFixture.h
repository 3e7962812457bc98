#pragma once

// The world map and the star rewards over the hub, logged in to the loopback game server with
// the sample save (a level-12 player past the tutorial). The campaign records come in record
// pushes through the real dispatcher.

#include "UserFixture.h"
#include "client/pages/campaign/worldMap/LevelRewardPage.h"
#include "client/pages/campaign/worldMap/MapPage.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// A chapter's first `count` checkpoints won with `stars` stars each.
struct ClearedRun {
    int mapId;
    int count;
    int stars = 3;
};

class WorldMapTest : public UserTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Checkpoint records of the runs, in one record push.
    static void pushCleared(const std::vector<ClearedRun>& runs);
    static void pushStarTotal(int stars, const std::vector<int>& claimed);
    static void pushChestFlag(int mapId, int flag);
    // The lead hero at that level.
    static void pushLeadLevel(int level);

    // The hub's world button, then the page's entry played.
    void openMap();
    clsMapPage* map() const;
    clsLevelRewardPage* chests() const;
    // A tap past the shared debounce.
    bool tapLater(const std::string& path);
    // The names of the requests the client sent since `from`, and their bodies.
    std::vector<host::Frame> sentSince(std::size_t from, const std::string& name) const;

    std::unique_ptr<loopback::GameServer> server;
};

// The path of a widget of the world map's layout ("btn_back"), from the running scene.
std::string mapPath(std::string_view widget);
// The path of a chapter button: layer "img_map" (k 1 to 20, 0 for chapter 99) or "img_map_hard".
std::string chapterButton(std::string_view layer, int k);

} // namespace test
