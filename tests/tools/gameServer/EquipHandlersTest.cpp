// Wearing and taking off on the loopback server: a piece put on displaces the one its wearer
// had in that place, a worn piece moves between partners, taking off frees it; the changed
// pieces come back in one record push and the save keeps them. A request naming what the save
// does not hold changes nothing.

#include "ServerFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "support/LogCapture.h"

#include <item.pb.h>
#include <playerinfo.pb.h>
#include <treasure.pb.h>

namespace {

using loopback::GameServer;

// Both tests build a server from one fixed save, log a client in, send one request per case and
// compare who wears what. The wearer of a record is its heroid, and the two helpers flatten the
// save and the push into the same text form, so one string comparison covers the changed records
// and the untouched ones alike. The records are appended to the sample's own, and the expected
// strings list just these six, so they hold only while the sample brings no equipment or treasures
// itself.
class EquipHandlersTest : public test::ServerFixture {
protected:
    // The sample's lead (1) and partner (2); weapons 11 and 12 and a helmet 13; artefacts 21
    // and 22 and a mount 23. Worn: weapon 11 and artefact 21 on the lead, the mount on 2.
    static loopback::ServerOptions options() {
        loopback::ServerOptions made = sampleOptions();
        // Gives the id of the first row that passes the test, or 0 when none does. Both returns
        // have to deduce the same type, so this compiles only for tables whose id is an int.
        const auto first = [](const auto& table, auto test) {
            for (const auto& row : table) {
                if (test(row)) {
                    return row.id;
                }
            }
            return 0;
        };
        // Weapons 11 and 12 get this one type, so they compete for the same place; that is what
        // makes the displacing case work.
        const int weapon =
            first(g_equipDataConfig, [](const EquipmentRow& r) { return r.slot == VAR_EQUIP_WUQI; });
        const int helmet =
            first(g_equipDataConfig, [](const EquipmentRow& r) { return r.slot == VAR_EQUIP_TOUKUI; });
        const int artefact =
            first(g_treasureDataConfig, [](const TreasureRow& r) { return r.category == VAR_FABAO; });
        const int mount =
            first(g_treasureDataConfig, [](const TreasureRow& r) { return r.category == VAR_ZUOQI; });
        // The element type is deduced from the one entry that spells std::tuple; the plain braced
        // entries are converted to it.
        for (const auto& [id, type, wearer] : {std::tuple{11, weapon, 1}, {12, weapon, 0}, {13, helmet, 0}}) {
            EquipMsg& piece = made.save.equipments.emplace_back();
            piece.set_id(id);
            piece.set_type(type);
            piece.set_lev(1);
            // A heroid of 0 marks a piece nobody wears.
            piece.set_heroid(wearer);
        }
        for (const auto& [id, type, wearer] :
             {std::tuple{21, artefact, 1}, {22, artefact, 0}, {23, mount, 2}}) {
            TreasureMsg& treasure = made.save.treasures.emplace_back();
            treasure.set_id(id);
            treasure.set_type(type);
            treasure.set_level(1);
            treasure.set_heroid(wearer);
        }
        return made;
    }

    // "id:wearer" of every piece and treasure, in save order.
    static std::string wearers(const GameServer& server) {
        // A space follows every entry, the last one too, so the expected strings must end in a
        // space.
        std::string line;
        for (const EquipMsg& piece : server.save().equipments) {
            line += std::to_string(piece.id()) + ":" + std::to_string(piece.heroid()) + " ";
        }
        for (const TreasureMsg& treasure : server.save().treasures) {
            line += std::to_string(treasure.id()) + ":" + std::to_string(treasure.heroid()) + " ";
        }
        return line;
    }

    // "id:wearer" of what the push carried.
    static std::string pushed(const asynInfo& push) {
        // Entries keep the order of the push, equipment before treasures, so an expected string
        // also fixes the order in which changed pieces are sent.
        std::string line;
        for (const EquipMsg& piece : push.equipinfo().items()) {
            line += std::to_string(piece.id()) + ":" + std::to_string(piece.heroid()) + " ";
        }
        for (const TreasureMsg& treasure : push.treasureinfo().items()) {
            line += std::to_string(treasure.id()) + ":" + std::to_string(treasure.heroid()) + " ";
        }
        return line;
    }
};

TEST_F(EquipHandlersTest, WearingDisplacesMovesAndTakingOffFrees) {
    // A case starts from the save of options(). The taking-off requests have no wearer field, so
    // their hero of 0 is never read, and ids beyond the first count for msgEquip alone.
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::int64_t> ids;
        std::int64_t hero;
        std::string push;
        std::string saved;
    };
    // In the first case 12 goes to partner 1, who wore 11 in that place, so 11 drops to 0 and both
    // are pushed. In the second, 11 leaves the lead for partner 2 while 13 goes on from unworn;
    // nothing is displaced on 2, and the lead is left without a weapon because 12 stays at 0.
    const Case cases[] = {
        {"a weapon on the lead displaces its weapon",
         "msgEquip",
         {12},
         1,
         "11:0 12:1 ",
         "11:0 12:1 13:0 21:1 22:0 23:2 "},
        {"two places at once", "msgEquip", {11, 13}, 2, "11:2 13:2 ", "11:2 12:0 13:2 21:1 22:0 23:2 "},
        {"a worn artefact moves to another partner",
         "treasureEquip",
         {21},
         2,
         "21:2 ",
         "11:1 12:0 13:0 21:2 22:0 23:2 "},
        {"an artefact beside the mount leaves the mount on",
         "treasureEquip",
         {22},
         2,
         "22:2 ",
         "11:1 12:0 13:0 21:1 22:2 23:2 "},
        {"taking a weapon off", "msgUnEquip", {11}, 0, "11:0 ", "11:0 12:0 13:0 21:1 22:0 23:2 "},
        {"taking a mount off", "treasureUnEquip", {23}, 0, "23:0 ", "11:1 12:0 13:0 21:1 22:0 23:0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server per case keeps one case's changes out of the next one's expected save.
        GameServer server(options());
        auto peer = loggedIn(server);
        // Declared outside the branches because every request has its own message type; one
        // assertion after them covers all four sends.
        bool sent = false;
        if (c.name == "msgEquip") {
            msgEquip request;
            for (const std::int64_t id : c.ids) {
                request.add_id(id);
            }
            request.set_heroid(c.hero);
            sent = peer->send(c.name, request, 2);
        } else if (c.name == "treasureEquip") {
            treasureEquip request;
            request.set_id(c.ids[0]);
            request.set_heroid(c.hero);
            sent = peer->send(c.name, request, 2);
        } else if (c.name == "msgUnEquip") {
            msgUnEquip request;
            request.set_id(c.ids[0]);
            sent = peer->send(c.name, request, 2);
        } else {
            treasureUnEquip request;
            request.set_id(c.ids[0]);
            sent = peer->send(c.name, request, 2);
        }
        ASSERT_TRUE(sent);
        // The push is awaited before the save is read, so the request has been handled by then.
        const std::optional<asynInfo> push = peer->awaitBody<asynInfo>(server, "asynInfo");
        ASSERT_TRUE(push);
        EXPECT_EQ(pushed(*push), c.push);
        EXPECT_EQ(wearers(server), c.saved);
    }
}

TEST_F(EquipHandlersTest, ARequestNamingWhatTheSaveLacksChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> ids;
        std::int64_t hero;
        const char* line;
    };
    // Piece 12 could be worn by partner 1 on its own. Sent together with 77 it must stay at 0,
    // which shows that the request is refused whole and not carried out up to the unknown id.
    const Case cases[] = {
        {"an unknown partner", {12}, 99, "msgEquip: refused, no partner 99"},
        {"one unknown piece among known ones", {12, 77}, 1, "msgEquip: refused, no piece 77 to wear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameServer server(options());
        auto peer = loggedIn(server);
        // Taken after the login, so anything the login itself changes is not counted against the
        // request.
        const std::string before = wearers(server);
        test::LogCapture log;
        msgEquip request;
        for (const std::int64_t id : c.ids) {
            request.add_id(id);
        }
        request.set_heroid(c.hero);
        ASSERT_TRUE(peer->send("msgEquip", request, 2));
        // Passing means the wait ended with no record push; even a push repeating the old wearers
        // would fail here.
        EXPECT_FALSE(peer->awaitBody<asynInfo>(server, "asynInfo", 200)) << "a push for nothing changed";
        EXPECT_EQ(wearers(server), before);
        // Silence and an unchanged save would also result from a request that was never handled;
        // the log line proves it was refused, and for which id.
        EXPECT_TRUE(log.contains(c.line));
    }
}

} // namespace
