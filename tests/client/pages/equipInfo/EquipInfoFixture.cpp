/*
 * Puts a player with two heroes, six pieces of equipment and three treasures on a loopback server,
 * enters the game and opens equipment cards for the tests. SetUp writes the save, starts the
 * server from it and waits until the client holds it all. The open helpers go through the game's
 * own card openers and return the page now showing. A test then acts on the card, lets deliver()
 * run until the client's state has changed, and reads with sent() the requests made since the
 * entry.
 */
#include "EquipInfoFixture.h"

#include "client/Session.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "support/loopback/LoopbackClient.h"

#include <item.pb.h>
#include <treasure.pb.h>

namespace test {

namespace {

// Turns a request into a line that tests can compare. Putting on pieces 3 and 4 for hero 1 gives
// "msgEquip 3,4 -> 1"; taking off names only the piece, and other requests give their bare name.
std::string describe(const loopback::Received& received) {
    const std::string& name = received.frame.name;
    if (name == "msgEquip") {
        const auto r = received.body<msgEquip>();
        std::string ids;
        for (const std::int64_t id : r->id()) {
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        }
        return name + " " + ids + " -> " + std::to_string(r->heroid());
    }
    if (name == "treasureEquip") {
        const auto r = received.body<treasureEquip>();
        return name + " " + std::to_string(r->id()) + " -> " + std::to_string(r->heroid());
    }
    if (name == "msgUnEquip") {
        return name + " " + std::to_string(received.body<msgUnEquip>()->id());
    }
    if (name == "treasureUnEquip") {
        return name + " " + std::to_string(received.body<treasureUnEquip>()->id());
    }
    return name;
}

int treasureRow(int quality, int category) {
    return firstRow(g_treasureDataConfig, [&](const TreasureRow& row) {
        return row.quality == quality && row.category == category;
    });
}

} // namespace

// Takes the first row of the slot and quality, whichever suit it belongs to.
int EquipInfoTest::equipmentRow(int slot, int quality) {
    return firstRow(g_equipDataConfig,
                    [&](const EquipmentRow& row) { return row.slot == slot && row.quality == quality; });
}

int EquipInfoTest::suitRow(int suit, int slot) {
    return firstRow(g_equipDataConfig,
                    [&](const EquipmentRow& row) { return row.suit == suit && row.slot == slot; });
}

void EquipInfoTest::SetUp() {
    UserTest::SetUp();
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_name("player");
    info.set_guiderecordflags(kTutorialFinished);
    // These helpers write into options by reference, so they must all run before options is moved
    // into the server.
    const auto hero = [&](InstanceId id, int type, int position, int level) {
        HeroMsg& saved = options.save.heroes.emplace_back();
        saved.set_id(id);
        saved.set_type(type);
        saved.set_postion(position);
        saved.set_level(level);
    };
    hero(kLead, VAR_LEAD_HERO[0], 1, kLeadLevel);
    hero(kPartner, partnerTypes()[0], 2, 10);
    const auto piece = [&](InstanceId id, int type, int lev, InstanceId wearer) {
        EquipMsg& saved = options.save.equipments.emplace_back();
        saved.set_id(id);
        saved.set_type(type);
        saved.set_lev(lev);
        saved.set_heroid(wearer);
    };
    // The lead wears three pieces of the suit while the necklace, a fourth, lies in the bag. A
    // wearer of 0 means that nobody wears the piece.
    piece(kSuitWeapon, suitRow(kSuit, VAR_EQUIP_WUQI), 12, kLead);
    piece(kSuitHelmet, suitRow(kSuit, VAR_EQUIP_TOUKUI), 1, kLead);
    piece(kSuitClothes, suitRow(kSuit, VAR_EQUIP_YIFU), 1, kLead);
    piece(kPlainWeapon, equipmentRow(VAR_EQUIP_WUQI, 5), 3, kPartner);
    piece(kSuitNecklace, suitRow(kSuit, VAR_EQUIP_XIANGLIAN), 1, 0);
    piece(kSpareWeapon, equipmentRow(VAR_EQUIP_WUQI, 11), 1, 0);
    const auto treasure = [&](InstanceId id, int type, int level, InstanceId wearer) {
        TreasureMsg& saved = options.save.treasures.emplace_back();
        saved.set_id(id);
        saved.set_type(type);
        // Level 0 leaves the field unset in the save, as for the mount.
        if (level > 0) {
            saved.set_level(level);
        }
        saved.set_heroid(wearer);
    };
    treasure(kArtefact, treasureRow(5, VAR_FABAO), 10, kLead);
    treasure(kSpareArtefact, treasureRow(7, VAR_FABAO), 1, 0);
    treasure(kMount, treasureRow(5, VAR_ZUOQI), 0, kPartner);
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // The counts match the save above: six pieces and three treasures. Adding one there means
    // changing the number here, or the wait is never met.
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] {
        return g_User.team && g_User.equipments.size() == 6 && g_User.treasureds.size() == 3;
    }));
    // Marks where the entry's own requests end, so that sent() lists only what the test caused.
    framesBefore_ = server->frames().size();
    bed.clearTips();
}

// Goes down in the reverse order: net before the server, and the base, which was set up first,
// last.
void EquipInfoTest::TearDown() {
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

clsEquipInfoPage& EquipInfoTest::openOwn(InstanceId id, EquipShowType mode) {
    EquipCardTarget target;
    // The mode decides where the id is looked up: treasures for kShowTypeTreasure, equipment for
    // any other mode.
    if (mode == kShowTypeTreasure) {
        const OwnedTreasure& own = g_User.treasureds.at(id);
        target = {own.type, own.level, own};
    } else {
        const OwnedEquipment& own = g_User.equipments.at(id);
        target = {own.type, own.lev, own};
    }
    iconCardOpeners().equipInfo(target, mode, clsEquipInfoPage::kDefaultZOrder);
    bed.advance(1);
    if (card() == nullptr) {
        // Throws because the function returns a reference, and a fatal gtest assertion works only
        // in a function returning void.
        throw std::logic_error("the opener showed no card");
    }
    return *card();
}

clsEquipInfoPage& EquipInfoTest::openPreview(int type, int level, EquipShowType mode) {
    // The empty third member means that no owned piece stands behind the card, only a type and a
    // level.
    iconCardOpeners().equipInfo({type, level, {}}, mode, clsEquipInfoPage::kDefaultZOrder);
    bed.advance(1);
    if (card() == nullptr) {
        throw std::logic_error("the opener showed no card");
    }
    return *card();
}

// Null when no card is open, which is also how a test can see that it has closed.
clsEquipInfoPage* EquipInfoTest::card() const {
    return dynamic_cast<clsEquipInfoPage*>(bed.find("kTagEquipInfoPage"));
}

std::string EquipInfoTest::at(const std::string& widget) {
    return "kTagEquipInfoPage/pnl_root/pnl_equip/" + widget;
}

std::vector<std::string> EquipInfoTest::sent() {
    return requestsSince(*server, framesBefore_, describe);
}

void EquipInfoTest::deliver(const std::function<bool()>& condition) {
    // A failed wait returns from here only and skips the half second; the calling test goes on
    // unless it checks for the failure itself.
    ASSERT_TRUE(deliverUntil(*server, condition));
    bed.advance(0.5);
}

} // namespace test
