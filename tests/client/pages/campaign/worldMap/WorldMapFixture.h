#pragma once

// The world map and the star rewards over the hub, logged in to the loopback game server with
// the sample save (a level-12 player past the tutorial) whose campaign is replaced by the runs a
// test gives. Later records come from the server's own answers or in record pushes through the
// real dispatcher.

#include "UserFixture.h"
#include "client/pages/campaign/worldMap/LevelRewardPage.h"
#include "client/pages/campaign/worldMap/MapPage.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <utility>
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
    void TearDown() override;

    // Logs in with the runs won in the server's save (its own campaign left out), the chests'
    // flags and the star-total thresholds claimed.
    void start(const std::vector<ClearedRun>& runs = {},
               const std::vector<std::pair<int, int>>& chestFlags = {},
               const std::vector<int>& claimedTargets = {});

    // Checkpoint records of the runs, in one record push.
    static void pushCleared(const std::vector<ClearedRun>& runs);
    static void pushStarTotal(int stars, const std::vector<int>& claimed);
    static void pushChestFlag(int mapId, int flag);
    // The lead hero at that level.
    static void pushLeadLevel(int level);

    // The hub's world button, then the page's entry played.
    void openMap();
    clsMapPage* map() const;
    // A chapter map's first entry of the run offers to fill the line-up and a chapter's first
    // entry plays its lines: the offer is declined and the lines tapped away.
    void settleChapterEntry();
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
