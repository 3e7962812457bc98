/*
 * Runs the chapter map page against a loopback game server. enter logs in with a save whose
 * campaign records come from the test, open shows a map and reads away any dialogue over it, and
 * the other helpers find the page, pick checkpoints from the config, push records and turn the
 * requests the server received into short strings. mark and sentSince dereference the server that
 * enter creates, so enter has to run first. The page is looked up again by its tag on each use
 * instead of being kept in the fixture.
 */
#include "LevelPageFixture.h"

#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>

#include <battle.pb.h>

namespace test {

// The responses and net are dropped before the server, and the base teardown runs last, once this
// fixture holds nothing more.
void LevelPageTest::TearDown() {
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void LevelPageTest::enter(const std::vector<RecordOf>& records,
                          const std::function<void(PlayerInfoMsg&)>& player) {
    resetUser();
    loopback::ServerOptions options = sampleServerOptions();
    // The test's records are the whole campaign: the sample's chapter in progress is left out.
    options.save.checkpointRecords.clear();
    options.save.mapRewardRecords.clear();
    PlayerInfoMsg& info = *options.save.playerinfo;
    info.set_guiderecordflags(kTutorialFinished);
    info.set_vip(3);
    info.set_gem(300);
    info.set_stamina(60);
    // The test's records in place of the sample's chapter in progress.
    options.save.checkpointRecords.clear();
    options.save.mapRewardRecords.clear();
    for (const RecordOf& record : records) {
        CheckpointRecordMsg& message = options.save.checkpointRecords.emplace_back();
        message.set_id(record.id);
        message.set_stars(record.stars);
        message.set_counts(record.counts);
        message.set_buycounts(record.buycounts);
    }
    // Runs after the defaults above, so a test can override the vip, gem and stamina values; an
    // empty function is skipped.
    if (player) {
        player(info);
    }
    // Every partner in the line-up: the entry does not offer to fill it.
    int position = 1;
    for (HeroMsg& hero : options.save.heroes) {
        if (isLeadHero(hero.type())) {
            hero.set_level(20);
        }
        if (fillLineup && (!hero.has_postion() || hero.postion() == 0)) {
            // The search resumes where it stopped, because lower positions stay taken. With 1 and
            // 3 occupied, the first unplaced hero gets 2 and the next gets 4.
            while (std::ranges::any_of(options.save.heroes,
                                       [&](const HeroMsg& h) { return h.postion() == position; })) {
                ++position;
            }
            hero.set_postion(position);
        }
    }
    // info refers into options.save, so each edit to the save must come before this move.
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.checkpointRecords.has_value(); }));
    bed.clearTips();
}

clsLevelPage& LevelPageTest::open(int mapId) {
    std::make_shared<clsLevelPage>(mapId)->show();
    bed.advance(0.5);
    readDialogue();
    return page();
}

// Returns how many lines were tapped away. The line is looked up afresh after each tap, and the
// cap of 50 ends the loop if a line never closes.
int LevelPageTest::readDialogue() {
    int lines = 0;
    for (clsDialoguePage* line = dialogueLine(); line != nullptr && lines < 50; line = dialogueLine()) {
        engine::tapNode(line->uiRoot());
        bed.advance(0.5);
        ++lines;
    }
    return lines;
}

// A destroyed page can still hang in the scene, so it is skipped; otherwise readDialogue would tap
// it again.
clsDialoguePage* LevelPageTest::dialogueLine() const {
    for (const engine::NodePtr& child : bed.scene()->children()) {
        if (auto* line = dynamic_cast<clsDialoguePage*>(child.get());
            line != nullptr && !line->isDestroyed()) {
            return line;
        }
    }
    return nullptr;
}

// Unlike TearDown this keeps the server, so its frames can still be read. page() throws if the map
// is not open.
void LevelPageTest::leave() {
    page().destroy();
    g_eventResponse.clear();
    net.reset();
}

clsLevelPage& LevelPageTest::page() const {
    auto* found = dynamic_cast<clsLevelPage*>(GetPageManager().getPage(kTagLevelPage));
    if (found == nullptr) {
        ADD_FAILURE() << "no chapter map";
        // An ASSERT macro cannot return from a function with a result, so the throw is what stops
        // the test here.
        throw std::runtime_error("no chapter map");
    }
    return *found;
}

std::vector<int> LevelPageTest::ids(int mapId) {
    std::vector<int> found;
    for (const CheckpointRow* row : g_checkpoints.at(mapId)) {
        found.push_back(row->id);
    }
    std::ranges::sort(found);
    return found;
}

int LevelPageTest::limitOf(int checkpointId) {
    const CheckpointRow* row = g_checkpointConfig.find(checkpointId);
    EXPECT_NE(row, nullptr) << checkpointId;
    return row != nullptr ? row->limitCount : 0;
}

// Takes the lowest n ids, as ids sorts them: of three checkpoints, n = 2 gives the first two and n
// = 5 gives all three. Zero gives an empty list.
std::vector<RecordOf> LevelPageTest::won(int mapId, int n, int stars) {
    std::vector<RecordOf> records;
    const std::vector<int> all = ids(mapId);
    for (int i = 0; i < n && i < static_cast<int>(all.size()); ++i) {
        records.push_back({all[static_cast<std::size_t>(i)], stars});
    }
    return records;
}

void LevelPageTest::pushRecords(const std::vector<RecordOf>& records) {
    pushPlayer([&](PlayerInfoMsg& info) {
        for (const RecordOf& record : records) {
            CheckpointRecordMsg& message = *info.add_checkpointrecords();
            message.set_id(record.id);
            message.set_stars(record.stars);
            message.set_counts(record.counts);
            message.set_buycounts(record.buycounts);
        }
    });
}

// Waits just past the debounce time, so the touch filter does not drop this tap as a repeat of the
// one before.
bool LevelPageTest::tapLater(const std::string& path) {
    bed.advance(kTouchDebounceSeconds + 0.05);
    return bed.tap(path);
}

// Take this before an action and pass it to sentSince: with 5 frames received it is 5, the index
// of the next one.
std::size_t LevelPageTest::mark() const {
    return server->frames().size();
}

// A sweep of checkpoint 7 done 10 times reads "sweep 7 x10". A body that cannot be read counts as
// a default message, and requests without a case here appear by name alone.
std::vector<std::string> LevelPageTest::sentSince(std::size_t from) {
    return requestsSince(*server, from, [](const loopback::Received& frame) -> std::string {
        const std::string& name = frame.frame.name;
        if (name == "battleRequest") {
            return "battle " +
                   std::to_string(frame.body<battleRequest>().value_or(battleRequest{}).checkpoint());
        }
        if (name == "sweepRequest") {
            const sweepRequest request = frame.body<sweepRequest>().value_or(sweepRequest{});
            return "sweep " + std::to_string(request.id()) + " x" + std::to_string(request.times());
        }
        if (name == "buyCheckpointCountRequest") {
            return "buy attempt " +
                   std::to_string(
                       frame.body<buyCheckpointCountRequest>().value_or(buyCheckpointCountRequest{}).id());
        }
        return name;
    });
}

} // namespace test
