#pragma once

// The competitive hub and the arena against the loopback game server: a player logged in from a
// save with the level, VIP, gems and arena counts a test gives, the other players the server
// keeps, and the device's calendar fixed so the daily countdown reads a known time. The hub
// opens through the program's own registrations.

#include "UserFixture.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/pages/rodeo/arena/PvpActivityPage.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/FunctionPage.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class RodeoTest : public UserTest {
public:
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

    void SetUp() override;
    void TearDown() override;
    // The device's calendar (and the server's with it) moves on by that much, then a frame.
    void passTime(double seconds);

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

    void tap(const std::string& path);
    std::vector<TipId> tipIds() const;
    // Every request since start(), by name.
    std::vector<std::string> sent() const;
    // Delivers what the server sent until the condition holds.
    void deliver(const std::function<bool()>& condition);

    std::unique_ptr<loopback::GameServer> server;

private:
    std::size_t framesBefore_ = 0;
    double calendar_ = kCalendarStart;
    host::ClockSource previousCalendar_;
};

} // namespace test
