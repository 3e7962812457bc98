/*
 * Provides what the rank tests share on top of the login bed, which the constructor starts with
 * the sample server options. A test logs in to the hub first, then opens a page by its tag, and
 * rankEntry makes list entries for pushes and direct calls.
 */
#include "RankFixture.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/GameGlobals.h"
#include "support/loopback/LoopbackClient.h"

#include <utility>

namespace test {

RankTest::RankTest() : LoginTest(sampleServerOptions()) {}

std::string RankTest::path(std::string_view base, std::string_view rest) {
    std::string joined(base);
    joined.append(rest);
    return joined;
}

void RankTest::SetUp() {
    LoginTest::SetUp();
}

void RankTest::TearDown() {
    LoginTest::TearDown();
}

void RankTest::loginToHub() {
    showLogin();
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("player01", "pw-1"));
    // Logging in finishes over several frames, so the main scene is awaited before the extra time
    // lets it settle.
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1.5);
}

void RankTest::open(int tag) {
    GetPageManager().showTagPage(tag);
    bed.advance(0.5);
}

void RankTest::confirmTip() {
    ASSERT_TRUE(bed.confirmLastTip());
}

RankEntryMsg rankEntry(int rank, std::int64_t playerID, std::string name) {
    RankEntryMsg entry;
    entry.set_rank(rank);
    entry.set_playerid(playerID);
    entry.set_playername(std::move(name));
    entry.set_level(rank);
    // Stars fall as the place number rises: place 1 has 199 and place 100 has 100.
    entry.set_checkpointstars(200 - rank);
    return entry;
}

} // namespace test
