#pragma once

// The lead wash and the formation tab over a player record that the loopback server pushed at
// login: the lead hero alone in the line-up, with the wash records, stones, currencies and
// formation levels of the save the test gives. Requests go to the server, which answers by
// the rule sheets; what the client sent is read back from it, one line per request.

#include "UserFixture.h"
#include "client/pages/wash/LeadWash.h"
#include "client/utils/tips/ShowTips.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The three stats of a wash record.
struct Stats {
    double hp = 0;
    double atk = 0;
    double def = 0;
};

class WashTest : public UserTest {
public:
    static constexpr int kFirstLead = 50000; // quality 1, rises into 50010
    static constexpr int kFinalLead = 50040; // quality 5, no next form
    static constexpr int kStonesHeld = 100;
    static constexpr std::int64_t kGoldHeld = 100000;
    static constexpr std::int64_t kRockHeld = 1000;
    static const std::string kWash;

    void SetUp() override;
    void TearDown() override;

    // A fresh record and server with the lead of that type at level 30 and the save changed by
    // `fill`, logged in.
    void start(int leadType, const std::function<void(loopback::PlayerSave&)>& fill = {});
    static void setRecord(std::optional<HpAtkDefMsg>& record, Stats stats);
    // The wash page opened as the team view's button does.
    void openWash();

    // Taps the widget below the page's panel and lets the debounce pass.
    void tap(const std::string& path);
    // The player-sync push and the answer of that name have arrived.
    void deliver(const std::string& answer);
    // Runs the confirm handler of the newest tip that has one.
    void confirmTip();
    std::vector<TipId> tipIds() const;

    // Every request since start(), one line each ("washLeadRequest isTen=0 isAdvancedWash=1").
    std::vector<std::string> sent();

    std::unique_ptr<loopback::GameServer> server;

private:
    std::size_t framesBefore_ = 0;
};

} // namespace test
