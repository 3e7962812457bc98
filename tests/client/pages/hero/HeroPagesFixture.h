#pragma once

// The partner screen over a player record that the loopback server pushed at login: a lead
// hero and two partners in the line-up, three on the bench (one of a team member's family),
// gear on the partner at position 2. Touches go through the real dispatcher; what the client
// sent is read back from the server, in order.

#include "UserFixture.h"
#include "client/pages/hero/HeroPage.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class HeroPagesTest : public UserTest {
public:
    // Instance ids of the partners, the gear of kA and its rows.
    static constexpr InstanceId kLead = 11, kA = 12, kB = 13, kC = 14, kD = 15, kE = 16;
    static constexpr InstanceId kWeapon = 31, kHelmet = 32, kMount = 41, kArtefact = 42;

    void SetUp() override;
    void TearDown() override;

    // A fresh record and server with the lead at this level, logged in, the screen open on
    // that tab.
    void start(int leadLevel = 30, HeroSubPage tab = kHeroSubPageLineup);

    clsHeroPage& screen() const { return *screen_; }
    clsLineupPage& lineup() const;
    static std::string positionPath(clsLineupPage& page, int position);

    // --- touches through the dispatcher, at world points ---
    engine::Vec2 centre(int position) const;
    // Down on the position, the moves, up at the point, all in one frame.
    void touchPath(int from, engine::Vec2 to, int moves);
    // The same, then the drag settles.
    void dragTo(int from, engine::Vec2 to, int moves = 10);
    void drag(int from, int to, int moves = 10) { dragTo(from, centre(to), moves); }
    void tapPosition(int position);
    void tapTab(const std::string& button);
    // The row of the open picker's list that shows the partner, with the button named.
    void pick(InstanceId hero, const std::string& button);
    bool pickerOpen() const;

    // Everything the client sent since start() (not the login or heartbeats), one line each
    // ("heroFormationRequest 1:11 3:13", "msgEquip 31,32 -> 14"), once the server has it all.
    std::vector<std::string> sent();
    // Delivers the answers until the line-up's save is answered.
    void deliverSave();

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsHeroPage> screen_;
    std::size_t framesBefore_ = 0;
    // Hero types by instance id.
    std::map<InstanceId, int> types;
};

} // namespace test
