#pragma once

// The shop screen against the loopback game server: a player logged in from a save with the
// currencies, VIP level, items and shop records a test gives, the device's calendar fixed (so
// the server's day and the rolled shops' clock stand still), the analytics recorded. The
// purchase and refresh dialogs are answered through their buttons.

#include "UserFixture.h"
#include "client/pages/store/StoreActionPage.h"
#include "platform/host/core/Clock.h"
#include "support/bridge/RecordingDevice.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

class StoreTest : public UserTest {
public:
    // 2026-06-01 10:00:00 UTC: the server's day 20605.
    static constexpr double kNow = 1780308000;
    static constexpr std::int64_t kToday = 20605;
    static constexpr int kRefreshToken = 5204;

    struct Player {
        int level = 30;
        int vip = 0;
        std::int64_t gem = 5000;
        std::int64_t gold = 500000;
        std::int64_t soul = 5000;
        std::int64_t prestige = 5000;
        int refreshTokens = 0;
        // Stamina purchases the server counted today.
        int staminaBought = 0;
        // The shop records kept in the save, and the day they count.
        std::function<void(PlayerInfoMsg&)> shops = {};
        std::int64_t shopDay = kToday;
    };

    void SetUp() override;
    void TearDown() override;

    // A fresh server with the player's save; logged in, the hub in place.
    void start(const Player& player);
    void start();
    // A new shop screen on that tab (none: the mall), shown, its first steps run.
    clsStoreActionPage& open(std::optional<int> kind = std::nullopt);
    // Destroys the open screen.
    void close();

    // "kTagStoreActionPage/pnl_root/pnl_xinxi/<tab tag>/pnl_root/pnl_caozuoqu/" + widget.
    static std::string tabPath(int tabTag, const std::string& widget);
    // Taps the widget at the path below the node (a list row, a grid cell).
    void tapIn(engine::Node& root, const std::string& path);

    // The open alert's content; empty without one.
    std::string alertText() const;
    // Presses the open alert's OK or Cancel; the test fails without an alert.
    void confirmAlert();
    void cancelAlert();
    // Delivers until the condition holds.
    void deliver(const std::function<bool()>& condition);
    // Presses OK and delivers until the server's answer of that name was handled.
    void confirmAndAwait(const std::string& answer);

    // The purchases the server received since the start, as (shopType, goodsId).
    std::vector<std::pair<int, int>> purchases() const;
    // The refreshes the server received, by shopType.
    std::vector<int> refreshes() const;
    // The spending reports the device received ("currencySpending <item> 1 <price>").
    std::vector<std::string> spendings() const;
    std::vector<TipId> tipIds() const;

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsStoreActionPage> screen;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    host::ClockSource previousCalendar;
};

} // namespace test
