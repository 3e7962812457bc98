#pragma once

// The cultivation screen over a player record that the loopback server pushed at login: the
// lead hero at level 30 and two partners in the team, one on the bench, and pill stacks of the
// cheapest kind only. Touches go through the real dispatcher; what the client sent is read
// back from the server, in order.

#include "UserFixture.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

class clsTrainPage;
class clsEvolvePage;

namespace test {

class HeroActionTest : public UserTest {
public:
    static constexpr InstanceId kLead = 11, kA = 12, kB = 13, kBench = 14;
    static constexpr InstanceId kPills = 51, kMaterial = 52;
    static constexpr int kCheapPill = 5103;
    // A partner with a next rank that asks for 20 of item 5001 and 40000 silver at level 40.
    static constexpr int kEvolvable = 20401;
    static const std::string kScreen;
    static const std::string kTrain;

    struct Setup {
        int levelA = 1;
        std::int64_t expA = 0;
        int pills = 3;
        int typeA = 0; // 0: a plain partner
    };

    void TearDown() override;

    // A fresh record and server, logged in, the screen open on that tab with that partner.
    void start(const Setup& setup, HeroActionType tab = kHeroActionTrain, InstanceId partner = kA);

    clsHeroActionPage& screen() const { return *screen_; }
    clsTrainPage& train() const;
    clsEvolvePage& evolve() const;

    void tap(const std::string& path);
    void tapTab(const std::string& button);
    // Delivers the answers until that one has come.
    void deliverAnswer(const std::string& name);
    // Requests the client sent since start(), one line each ("practiceHero 12 51").
    std::vector<std::string> sent();
    std::vector<TipId> tipIds() const;

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsHeroActionPage> screen_;
    std::size_t framesBefore_ = 0;
};

} // namespace test
