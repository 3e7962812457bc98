#pragma once

// The competitive hub and the arena against the loopback game server: a player logged in from a
// save with the level, VIP, gems and arena counts a test gives, the other players the server
// keeps, and the device's calendar fixed so the daily countdown reads a known time. The hub
// opens through the program's own registrations.

#include "LoopbackPageFixture.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/pages/rodeo/arena/PvpActivityPage.h"
#include "common/logic/define/FunctionPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class RodeoTest : public LoopbackPageTest {
public:
    RodeoTest() : LoopbackPageTest(kCalendarStart) {}

    static constexpr const char* kHub = "kTagRodeoActionPage/pnl_root/";
    // 2026-06-01 10:00:00 UTC.
    static constexpr double kCalendarStart = 1780308000;

    struct Player {
        int level = 30;
        int vip = 0;
        std::int64_t gem = 1000;
        int freeAttempts = 5;
        int bought = 0;
        // A treasure fragment in the bag (robbing needs one).
        bool fragment = true;
        std::function<void(loopback::PlayerSave&)> fill = {};
    };

    // One row of the arena's list as it shows.
    struct ArenaRow {
        std::string rank;
        std::string name;
        std::string level;
        bool challenge = false;
        bool countdown = false;
        std::string icon;
        engine::Color3 nameColor;
        ui::Widget* widget = nullptr;
    };

    // A fresh server with the player's save; logged in, the hub scene in place.
    void start(const Player& player);
    void start() { start(Player()); }
    // The hub opened on that feature page (none: by its tag, as the hub's building opens it),
    // its entrance played.
    void openHub(std::optional<FunctionPage> feature = std::nullopt);
    clsRodeoActionPage* hub() const { return clsRodeoActionPage::running(); }

    // "kTagRodeoActionPage/pnl_root/pnl_biaoqian/" + button.
    static std::string tab(const std::string& button);
    // The tab page with that tag under the hub's layout root.
    static std::string tabPage(int tag);
    // The tags of the tab pages made so far, and of the one shown (0: none).
    std::vector<int> madeTabs() const;
    int shownTab() const;

    // The hub opened on the arena, and its list received.
    void openArena();
    clsPvpActivityPage* arena() const { return clsPvpActivityPage::running(); }
    // "kTagRodeoActionPage/pnl_root/701/pnl_root/" + widget.
    static std::string arenaPath(const std::string& widget);
    // The list's rows from the top.
    std::vector<ArenaRow> arenaRows() const;

    // Steps virtual time (and the connection) until the condition holds, at most that long.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 10);
    static bool atHub();
    // Back at the hub from a fight: each round a second passes, a result page shown is tapped
    // and the hub is waited for that long; at most that many rounds.
    void leaveForHub(int rounds, double waitEach);
};

} // namespace test
