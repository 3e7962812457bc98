/*
 * Turns a test's setup into a saved player, logs the client in to a loopback server holding that
 * save, and opens the forge over it. start() has to run first: it creates the server and the page
 * and marks where login traffic ends, and the other helpers work on that state. Taps go in by
 * widget path and let game time pass; requests are read back from the server's frames, tips from
 * the test bed.
 */
#include "ForgeFixture.h"

#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/forge/EquipIntensifyPage.h"
#include "client/pages/forge/TreasureIntensifyPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>
#include <stdexcept>

#include <item.pb.h>
#include <treasure.pb.h>

namespace test {

// The two tab paths are built from this one at start-up, so it has to stay defined above them.
const std::string ForgeTest::kScreen = "kTagEquipActionPage/pnl_root/";
const std::string ForgeTest::kEquip = kScreen + "pnl_xinxi/kTagEquipIntensifyPage/pnl_root/pnl_caozuoqu/";
const std::string ForgeTest::kTreasure =
    kScreen + "pnl_xinxi/kTagTreasureIntensifyPage/pnl_root/pnl_caozuoqu/";

namespace {

// Takes the first configured hero that is not a lead. With none it records a failure and returns
// 0, since a gtest ASSERT cannot stand in a function that returns a value.
int plainPartner() {
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no partner row";
    return 0;
}

// The two strengthening requests are spelled out with their ids, as in "strengthenTreasureRequest
// 41 <- 42 43", the feed in the order it was sent. Other frames give their bare name.
std::string describe(const loopback::Received& received) {
    const std::string& name = received.frame.name;
    if (name == "strengthenEquipmentRequest") {
        const auto r = received.body<strengthenEquipmentRequest>();
        return name + (r->auto_() ? " auto " : " once ") + std::to_string(r->id());
    }
    if (name == "strengthenTreasureRequest") {
        const auto r = received.body<strengthenTreasureRequest>();
        std::string line = name + " " + std::to_string(r->id()) + " <-";
        for (const std::int64_t id : r->treasures()) {
            line += " " + std::to_string(id);
        }
        return line;
    }
    return name;
}

} // namespace

void ForgeTest::TearDown() {
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void ForgeTest::start(const Setup& setup, EquipActionType tab, InstanceId record) {
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    // The picker hangs on the scene, not on the forge, so destroying the forge leaves an open one
    // behind.
    if (engine::Node* picker = bed.find("kTagBagOperationPage")) {
        bed.scene()->removeChild(*picker);
    }
    g_eventResponse.clear();
    net.reset();
    resetUser();

    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_name("player");
    info.set_guiderecordflags(kTutorialFinished);
    info.set_gold(setup.gold);
    const int partner = plainPartner();
    // Position 0 keeps the third hero out of the team, which is why the login below waits for a
    // team of two.
    for (const auto& [id, type, position, level] :
         {std::tuple{kLead, VAR_LEAD_HERO[0], 2, kLeadLevel}, std::tuple{kA, partner, 1, 10},
          std::tuple{kBench, partner, 0, 5}}) {
        HeroMsg& hero = options.save.heroes.emplace_back();
        hero.set_id(id);
        hero.set_type(type);
        hero.set_postion(position);
        hero.set_level(level);
    }
    for (const Piece& piece : setup.pieces) {
        EquipMsg& made = options.save.equipments.emplace_back();
        made.set_id(piece.id);
        made.set_type(piece.type);
        made.set_lev(piece.lev);
        made.set_heroid(piece.heroID);
    }
    for (const Treasure& given : setup.treasures) {
        TreasureMsg& made = options.save.treasures.emplace_back();
        made.set_id(given.id);
        made.set_type(given.type);
        // A record with no level field differs from one with level 0, and the tests use both.
        if (given.withLevel) {
            made.set_level(given.level);
        }
        made.set_exp(given.exp);
        made.set_heroid(given.heroID);
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.team && g_User.team->size() == 2; }));

    // Taken after login, so sent() leaves out what logging in requested.
    framesBefore_ = server->frames().size();
    ForgeRecord shown;
    // Pieces are looked up before treasures, so an id used for both finds the piece. Id 0 matches
    // nothing in these setups and leaves the record empty.
    if (const auto piece = g_User.equipments.find(record); piece != g_User.equipments.end()) {
        shown = piece->second;
    } else if (const auto held = g_User.treasureds.find(record); held != g_User.treasureds.end()) {
        shown = held->second;
    }
    screen_ = std::make_shared<clsEquipActionPage>(tab, shown);
    screen_->show();
    bed.advance(1);
    // Tips and sounds from opening the forge are dropped, so a test compares just what came after.
    bed.clearTips();
    bed.clearAudio();
}

clsEquipIntensifyPage& ForgeTest::equip() const {
    clsEquipIntensifyPage* page = screen_->equipIntensifyPage();
    if (page == nullptr) {
        throw std::logic_error("the equipment tab was never shown");
    }
    return *page;
}

clsTreasureIntensifyPage& ForgeTest::treasure() const {
    clsTreasureIntensifyPage* page = screen_->treasureIntensifyPage();
    if (page == nullptr) {
        throw std::logic_error("the treasure tab was never shown");
    }
    return *page;
}

void ForgeTest::tap(const std::string& path) {
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    // Past the buttons' debounce.
    bed.advance(0.5);
}

void ForgeTest::deliverAnswer(const std::string& name) {
    ASSERT_TRUE(deliverUntil(*server, [&] { return !g_eventResponse.isPending(name); }));
}

std::vector<std::string> ForgeTest::sent() {
    return requestsSince(*server, framesBefore_, describe);
}

std::vector<TipId> ForgeTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

// Rows follow the order of the bag's own content list, and their widgets are numbered from 1: the
// third entry has index 2 and is btn_item3.
void ForgeTest::tapPickerRow(InstanceId id, const std::string& control) {
    auto* picker = dynamic_cast<clsBagOperationPage*>(bed.find("kTagBagOperationPage"));
    ASSERT_NE(picker, nullptr) << "no picker is open";
    clsEquipmentBag* bag = picker->equipmentBag();
    ASSERT_NE(bag, nullptr);
    std::vector<InstanceId> listed;
    for (const EquipmentKey& entry : bag->getPageContent()) {
        listed.push_back(entryId(entry));
    }
    const auto row = std::ranges::find(listed, id);
    ASSERT_NE(row, listed.end()) << "the picker does not list " << id;
    // A row has to be in view to be touched: the first four are reached from the top of the list,
    // later ones from its end.
    if (row - listed.begin() < 4) {
        bag->scrollview()->jumpToTop();
    } else {
        bag->scrollview()->jumpToBottom();
    }
    ASSERT_TRUE(bed.tap("kTagBagOperationPage/kTagEquipmentBag/pnl_bag/slv_container/btn_item" +
                        std::to_string(row - listed.begin() + 1) + "/pnl_equipment/" + control))
        << bed.missing();
    bed.advance(1);
}

void ForgeTest::tapPicker(const std::string& path) {
    ASSERT_TRUE(bed.tap("kTagBagOperationPage/pnl_root/" + path)) << bed.missing();
    bed.advance(1);
}

} // namespace test
