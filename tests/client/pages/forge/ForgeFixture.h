#pragma once

// The forge over a player record that the loopback server pushed at login: the lead hero at
// level 20 (so the cap is 40) and one partner in the team, the equipment and treasures each
// test sets. Touches go through the real dispatcher; what the client sent is read back from
// the server, in order.

#include "UserFixture.h"
#include "client/pages/forge/EquipActionPage.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

class clsEquipIntensifyPage;
class clsTreasureIntensifyPage;

namespace test {

class ForgeTest : public UserTest {
public:
    static constexpr InstanceId kLead = 11, kA = 12, kBench = 13;
    static constexpr int kLeadLevel = 20;
    static const std::string kScreen;
    static const std::string kEquip;
    static const std::string kTreasure;

    struct Piece {
        InstanceId id;
        int type;
        int lev;
        InstanceId heroID = 0;
    };
    struct Treasure {
        InstanceId id;
        int type;
        int level;
        std::int64_t exp = 0;
        InstanceId heroID = 0;
        bool withLevel = true;
    };
    struct Setup {
        std::vector<Piece> pieces = {};
        std::vector<Treasure> treasures = {};
        std::int64_t gold = 1000000;
    };

    void TearDown() override;

    // A fresh record and server, logged in, the forge open on that tab with that record (0: none).
    void start(const Setup& setup, EquipActionType tab = kEquipActionIntensify, InstanceId record = 0);

    clsEquipActionPage& screen() const { return *screen_; }
    clsEquipIntensifyPage& equip() const;
    clsTreasureIntensifyPage& treasure() const;

    void tap(const std::string& path);
    // Delivers the answers until that one has come.
    void deliverAnswer(const std::string& name);
    // Requests the client sent since start(), one line each ("strengthenEquipmentRequest auto 31").
    std::vector<std::string> sent();
    std::vector<TipId> tipIds() const;
    // The open picker's row that lists the record: taps its control (the picker's own paths).
    void tapPickerRow(InstanceId id, const std::string& control);
    void tapPicker(const std::string& path);

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsEquipActionPage> screen_;
    std::size_t framesBefore_ = 0;
};

} // namespace test
