#pragma once

// The battle report and arena reward popups over the hub, logged in to the loopback game server
// with the sample save (its lead raised to level 30, so the arena, robbing and the mine are
// open) and the report lists a test gives, on a fixed server clock. Pushed lists come from the
// server's connection through the real dispatcher.

#include "UserFixture.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "platform/host/core/Clock.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class PvpReportTest : public UserTest {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000;
    // The sample save's player and a rival.
    static constexpr std::int64_t kOwnId = 10001;
    static constexpr std::int64_t kRivalId = 20002;
    static inline const std::string kList = "kTagPvpReportPage/pnl_root/pnl_tanchuang/slv_list";

    void SetUp() override;
    void TearDown() override;

    // Logs in with the lists in the server's save.
    void start(const std::vector<BattleReportMsg>& arena, const std::vector<BattleReportMsg>& rob = {});

    // A report `age` seconds old: the player defended against `other`, or attacked them; the
    // attacker's result (1 won, 2 lost), one fighter on each side.
    static BattleReportMsg report(std::int64_t age, bool defended, int result,
                                  const std::string& other = "敌手");

    clsPvpReportPage* popup() const;
    // The popup's rows, top first.
    std::vector<ui::Widget*> rows() const;
    // The seen list of the key in the account's table.
    static std::vector<std::int64_t> seen(std::string_view key);
    // Whether the hub's competitive-modes building carries its red dot.
    bool hubDotLit() const;

    std::unique_ptr<loopback::GameServer> server;

private:
    host::ClockSource calendar_;
};

} // namespace test
