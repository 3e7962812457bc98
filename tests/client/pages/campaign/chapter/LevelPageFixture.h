#pragma once

// The chapter map over the hub of a player logged in on the loopback game server: the save
// holds a level-20 lead at VIP 3 (sweeps open), every partner in the line-up (unless a test
// says otherwise) and the checkpoint records a test gives, so the record push of the login
// carries them.

#include "UserFixture.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/campaign/chapter/LevelPage.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct RecordOf {
    int id;
    int stars = 3;
    int counts = 1;
    int buycounts = 0;
};

class LevelPageTest : public UserTest {
public:
    static inline const std::string kPage = "kTagLevelPage/pnl_root/";
    static inline const std::string kIntro = kPage + "pnl_xinxi/pnl_yidong/pnl_jieshao/";
    static inline const std::string kSweepDialog = kPage + "pnl_saodangzhedang/img_saodangjiemian/";

protected:
    void TearDown() override;

    // Logs in with the records and the player's fields set by `player`, onto the hub.
    void enter(const std::vector<RecordOf>& records, const std::function<void(PlayerInfoMsg&)>& player = {});
    // The chapter map of the chapter, shown over the hub and entered, its first-entry lines read.
    clsLevelPage& open(int mapId);
    // Taps the dialogue lines away while one shows; how many were read.
    int readDialogue();
    clsDialoguePage* dialogueLine() const;
    // Closes the chapter map and the connection, before the next enter.
    void leave();
    // The chapter map found by its tag (the test fails without one).
    clsLevelPage& page() const;

    // The sorted checkpoint ids of a chapter.
    static std::vector<int> ids(int mapId);
    // The free attempts a day of the checkpoint.
    static int limitOf(int checkpointId);
    // Records for the first n checkpoints of the chapter.
    static std::vector<RecordOf> won(int mapId, int n, int stars = 3);
    static std::string slot(int i) { return kPage + "slv_map/btn_guanqia" + std::to_string(i); }

    // A push of more records, as the server sends after a battle.
    void pushRecords(const std::vector<RecordOf>& records);
    // A tap past the shared debounce.
    bool tapLater(const std::string& path);
    // What the client sent since the mark (battle, sweep and purchase requests in words).
    std::vector<std::string> sentSince(std::size_t mark);
    std::size_t mark() const;

    std::unique_ptr<loopback::GameServer> server;
    bool fillLineup = true;
};

} // namespace test
