#pragma once

// The equipment and treasure card over a save the loopback server keeps: the lead (level 20)
// wears three pieces of a suit and an artefact; the partner at position 2 wears a plain weapon
// and a mount; a plain weapon, the suit's necklace and an artefact lie unworn. Cards open
// through the program's own opener; what the client sent is read back from the server.

#include "UserFixture.h"
#include "client/pages/equipInfo/EquipInfoPage.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class EquipInfoTest : public UserTest {
public:
    static constexpr InstanceId kLead = 11, kPartner = 12;
    static constexpr int kLeadLevel = 20;
    // The suit's weapon (level 12), helmet and clothes on the lead, its necklace unworn.
    static constexpr InstanceId kSuitWeapon = 51, kSuitHelmet = 52, kSuitClothes = 53, kSuitNecklace = 55;
    // A plain weapon on the partner, another unworn.
    static constexpr InstanceId kPlainWeapon = 54, kSpareWeapon = 56;
    // An artefact (level 10) on the lead, a mount without a level on the partner, an unworn artefact.
    static constexpr InstanceId kArtefact = 61, kMount = 63, kSpareArtefact = 62;
    static constexpr int kSuit = 1;

    void SetUp() override;
    void TearDown() override;

    // Opens the card through iconCardOpeners().equipInfo: of the player's own record with the
    // id, or a preview of the type at the level, and lets it pop in.
    clsEquipInfoPage& openOwn(InstanceId id, EquipShowType mode);
    clsEquipInfoPage& openPreview(int type, int level, EquipShowType mode);
    clsEquipInfoPage* card() const;
    // The card's widget under pnl_equip.
    static std::string at(const std::string& widget);

    // Everything the client sent since the login, one line each ("msgEquip 51 -> 12").
    std::vector<std::string> sent();
    // Delivers until the condition holds.
    void deliver(const std::function<bool()>& condition);

    // The first row of that slot and quality, and of that suit and slot.
    static int equipmentRow(int slot, int quality);
    static int suitRow(int suit, int slot);

    std::unique_ptr<loopback::GameServer> server;
    std::size_t framesBefore_ = 0;
};

} // namespace test
