#pragma once

// The clan home against the loopback game server: a level-40 member of a clan the save holds
// (its level, notice, construction and the day's contribution, the member's join time, merit
// and today's donations and chests as a test gives them), logged in through the program's
// start-up with the hub in place, the device's calendar held at kNow.

#include "LoopbackPageFixture.h"
#include "client/pages/clan/contribute/ClanContributePage.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/pages/clan/store/ClanStorePage.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class ClanHomeTest : public LoopbackPageTest {
public:
    // 2026-06-01 10:00:00 UTC.
    static constexpr double kNow = 1780308000;
    static constexpr std::int64_t kPlayerID = 10001;

    struct Clan {
        std::string name = "青云派";
        int level = 2;
        std::string notice = "同心协力";
        std::int64_t contribution = 120;
        std::int64_t todayContribution = 0;
        // The player's office: 1 the founder, 4 an ordinary member.
        int position = 4;
        // Seconds since the player joined.
        std::int64_t joinedAgo = 3 * 86400;
        // Players waiting to join.
        int joinRequests = 0;
    };
    struct Member {
        std::int64_t contribution = 500;
        std::int64_t totalContribution = 800;
        int donateCount = 0;
        int donateAwardGainCount = 0;
        std::int64_t gold = 100000;
        std::int64_t gem = 1000;
        std::string name = "player";
        // Goods of the clan store bought today, by id.
        std::vector<std::pair<int, int>> bought;
    };

    ClanHomeTest() : LoopbackPageTest(kNow) {}

    // Runs on the save once the clan is in it, before the server starts.
    std::function<void(loopback::PlayerSave&)> editSave;

    void start(const Clan& clan, const Member& member);
    void start() { start(Clan(), Member()); }
    // As a player opens it: the hub's clan button, then the pop-in.
    clsClanHomePage& openHome();
    // The building's tap, then the hall's slide-in.
    void openBuilding(const std::string& building);
    clsClanContributePage& openContributeHall();
    clsClanStorePage& openStore();

    // "kTagClanHomePage/pnl_root/" + path; the halls' paths start with their class name.
    static std::string homePath(const std::string& path);
    static std::string hallPath(const std::string& hall, const std::string& path);

    // The reward pop-ups shown, as "name @count".
    std::vector<std::string> popups() const;
    // Presses OK of the open dialog.
    void confirmAlert();
};

} // namespace test
