/*
 * Sets up a campaign in a loopback game server's save, logs the client in to it, and then drives
 * the world map pages by pushes, taps and steps of test time. The start step comes first, because
 * it creates the server whose frames the request lookup reads. Later pushes change what the client
 * holds but not the server's save, so a test can make the two disagree and see a claim refused.
 * Page getters look the page up at every call, so they follow a page being closed or reopened.
 */
#include "WorldMapFixture.h"

#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>

namespace test {
namespace {

constexpr const char* kHubWorldButton = "pnl_root/pnl_world/pnl_orgin/img_world/btn_lilian";

} // namespace

void WorldMapTest::start(const std::vector<ClearedRun>& runs,
                         const std::vector<std::pair<int, int>>& chestFlags,
                         const std::vector<int>& claimedTargets) {
    loopback::ServerOptions options = sampleServerOptions();
    options.save.playerinfo->set_guiderecordflags(kTutorialFinished);
    loopback::PlayerSave& save = options.save;
    save.checkpointRecords.clear();
    for (const ClearedRun& run : runs) {
        // Both lookups use at(), so an unknown chapter or a count beyond its checkpoints throws
        // instead of seeding a wrong save. A run of {1, 5} takes rows 0 to 4 at the default three
        // stars, 15 in all.
        const auto& rows = g_checkpoints.at(run.mapId);
        for (int i = 0; i < run.count; ++i) {
            CheckpointRecordMsg& record = save.checkpointRecords.emplace_back();
            record.set_id(rows.at(static_cast<std::size_t>(i))->id);
            record.set_stars(run.stars);
            record.set_counts(0);
            record.set_buycounts(0);
        }
    }
    save.mapRewardRecords.clear();
    // Chest n is claimed when bit n of the flag is set: 2 marks the first chest, 2 | 4 the first
    // two.
    for (const auto& [mapId, flag] : chestFlags) {
        MapRewardRecordMsg& record = save.mapRewardRecords.emplace_back();
        record.set_mapid(mapId);
        record.set_flag(flag);
    }
    save.checkpointStarAwards = claimedTargets;
    // The options are moved from here, so the save reference above must not be used after this
    // line.
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server));
}

void WorldMapTest::TearDown() {
    // The awaited answers are global state and would otherwise carry over into the next test.
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void WorldMapTest::pushCleared(const std::vector<ClearedRun>& runs) {
    pushPlayer([&runs](PlayerInfoMsg& info) {
        for (const ClearedRun& run : runs) {
            const auto& rows = g_checkpoints.at(run.mapId);
            for (int i = 0; i < run.count; ++i) {
                CheckpointRecordMsg& record = *info.add_checkpointrecords();
                record.set_id(rows.at(static_cast<std::size_t>(i))->id);
                record.set_stars(run.stars);
                record.set_counts(0);
                record.set_buycounts(0);
            }
        }
    });
}

void WorldMapTest::pushStarTotal(int stars, const std::vector<int>& claimed) {
    pushPlayer([&](PlayerInfoMsg& info) {
        info.set_checkpointallstars(stars);
        // Taking the mutable list puts it in the message even when nothing is claimed, so an empty
        // record is still sent.
        IdListMsg& list = *info.mutable_checkpointstarawardrecord();
        for (const int threshold : claimed) {
            list.add_items(threshold);
        }
    });
}

void WorldMapTest::pushChestFlag(int mapId, int flag) {
    pushPlayer([=](PlayerInfoMsg& info) {
        MapRewardRecordMsg& record = *info.add_maprewardrecords();
        record.set_mapid(mapId);
        record.set_flag(flag);
    });
}

void WorldMapTest::pushLeadLevel(int level) {
    pushHeroes([level](HeroBagMsg& bag) { addHero(bag, 1, 50000, 5, level); });
}

void WorldMapTest::openMap() {
    ASSERT_TRUE(tapLater(kHubWorldButton));
    bed.advance(0.5);
    ASSERT_NE(map(), nullptr);
}

clsMapPage* WorldMapTest::map() const {
    // Null when no such page is open or the page under the tag has another type.
    return dynamic_cast<clsMapPage*>(GetPageManager().getPage(kTagMapPage));
}

void WorldMapTest::settleChapterEntry() {
    constexpr TipId kLineupOffer = 21024;
    bed.advance(0.5);
    if (std::ranges::any_of(bed.tips(), [](const ShownTip& tip) { return tip.id == kLineupOffer; })) {
        bed.cancelLastTip();
        // Drops the offer from the recorded tips, so that a test comparing tips sees just its own.
        bed.clearTips();
        bed.advance(0.5);
    }
    // The scene is searched anew for each line, as a tap can change its children. The bound of 20
    // keeps a dialogue that never ends from hanging the test.
    for (int line = 0; line < 20; ++line) {
        const auto shown = std::ranges::find_if(bed.scene()->children(), [](const engine::NodePtr& child) {
            const auto* page = dynamic_cast<clsDialoguePage*>(child.get());
            // A page already destroyed may still be among the children and must not be tapped
            // again.
            return page != nullptr && !page->isDestroyed();
        });
        if (shown == bed.scene()->children().end()) {
            return;
        }
        engine::tapNode(static_cast<clsDialoguePage&>(**shown).uiRoot());
        bed.advance(0.5);
    }
}

clsLevelRewardPage* WorldMapTest::chests() const {
    return dynamic_cast<clsLevelRewardPage*>(GetPageManager().getPage(kTagLevelRewardPage));
}

bool WorldMapTest::tapLater(const std::string& path) {
    bed.advance(0.5);
    return bed.tap(path);
}

std::vector<host::Frame> WorldMapTest::sentSince(std::size_t from, const std::string& name) const {
    std::vector<host::Frame> sent;
    // The start index is the frame count noted before the action; the frames are copied, so the
    // result stays valid as more arrive.
    for (std::size_t i = from; i < server->frames().size(); ++i) {
        if (server->frames()[i].name == name) {
            sent.push_back(server->frames()[i]);
        }
    }
    return sent;
}

std::string mapPath(std::string_view widget) {
    std::string path = "kTagMapPage/pnl_root/";
    path.append(widget);
    return path;
}

std::string chapterButton(std::string_view layer, int k) {
    // For "img_map" and 0 this gives kTagMapPage/pnl_root/slv_worldmap/img_map/btn_map0.
    std::string path = mapPath("slv_worldmap/");
    path.append(layer);
    path.append("/btn_map");
    path.append(std::to_string(k));
    return path;
}

} // namespace test
