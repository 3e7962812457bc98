// The loopback server's clans: kept in the save as they were, and pushed to a member at login
// with the rows filled from the players, the join requests for the founder alone.

#include "tools/gameServer/Clans.h"

#include "ServerFixture.h"
#include "common/logic/define/Enums.h"

#include <string>

#include <login.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::Clan;
using loopback::GameServer;

constexpr std::int64_t kOwnId = 10001;
constexpr std::int64_t kOtherId = 20001; // a default other player

// Sets up one clan with every kind of data the save keeps for it, and reads what a login pushes
// from it.
class ClansTest : public test::ServerFixture {
protected:
    // The sample save with a clan founded by `founder`, the other one a member, and a join
    // request of the other default player 20002.
    static loopback::ServerOptions withClan(std::int64_t founder) {
        loopback::ServerOptions made = sampleOptions();
        Clan& clan = loopback::foundClan(made.save, "青云门", "<b>同道</b>", founder, 5000);
        loopback::addMember(made.save, clan, founder == kOwnId ? kOtherId : kOwnId, 6000);
        // Just the id is stored; the login test checks that the pushed row has a name as well.
        clan.info.add_joinrequestlist()->set_playerid(20002);
        // The length is given because the bytes contain a zero: built from the literal alone, the
        // string would end after 8 of the 10.
        clan.icon = std::string("\x89PNG\r\n\x1a\n\0\x01", 10);
        clan.donations.push_back({6100, kOwnId, "捐献"});
        clan.chestClaims[kOwnId] = 1;
        // The half point of damage would show a save that rounds the number.
        clan.bossHarms.push_back({3, kOtherId, 1234.5});
        return made;
    }

    // The record push of a login.
    static std::optional<asynInfo> loginRecord(GameServer& server, const std::string& user = "tester") {
        test::RawPeer peer(server.port());
        loginRequest login;
        login.set_username(user);
        EXPECT_TRUE(peer.send("loginRequest", login, 1));
        return peer.awaitBody<asynInfo>(server, "asynInfo");
    }
};

TEST_F(ClansTest, TheSaveKeepsEveryClanFieldAndRefusesABadClan) {
    const loopback::ServerOptions made = withClan(kOwnId);
    const std::string text = loopback::saveText(made.save);
    const std::optional<loopback::PlayerSave> again = loopback::parseSave(text, "written");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->clans.size(), 1u);
    // Writing the parsed save again must give the same text, so a field that is written but not
    // read back shows up here.
    EXPECT_EQ(loopback::saveText(*again), text);
    // The icon is compared directly as well, since a loss while writing would be the same in both
    // texts and go unnoticed above.
    EXPECT_EQ(again->clans[0].icon, made.save.clans[0].icon);
    EXPECT_EQ(again->clans[0].id(), 70001);

    // In order: a clan without an id, an icon text of %%%, an unknown key, and two clans with the
    // same id. Each makes the whole save fail to parse, not just the one clan.
    for (const char* clans :
         {R"([{"info": {"factionData": {"name": "x"}}}])",
          R"([{"info": {"factionData": {"factionID": 1}}, "icon": "%%%"}])",
          R"([{"info": {"factionData": {"factionID": 1}}, "colour": 1}])",
          R"([{"info": {"factionData": {"factionID": 1}}}, {"info": {"factionData": {"factionID": 1}}}])"}) {
        EXPECT_FALSE(loopback::parseSave(std::string(R"({"clans": )") + clans + "}", "bad")) << clans;
    }
}

TEST_F(ClansTest, AMemberGetsTheClanAtLoginAndOnlyTheFounderItsJoinRequests) {
    for (const bool founder : {true, false}) {
        // The same player logs in both times; what changes is whether they or the other player
        // founded the clan.
        GameServer server(withClan(founder ? kOwnId : kOtherId));
        const std::optional<asynInfo> record = loginRecord(server);
        ASSERT_TRUE(record && record->has_factioninfo()) << founder;
        EXPECT_EQ(record->playerinfo().factionid(), 70001);
        const FactionInfoMsg& info = record->factioninfo();
        EXPECT_EQ(info.factiondata().name(), "青云门");
        EXPECT_EQ(info.factiondata().membercount(), 2);
        ASSERT_EQ(info.memberdata_size(), 2);
        for (const FactionMemberMsg& member : info.memberdata()) {
            EXPECT_FALSE(member.playername().empty()) << member.playerid();
            EXPECT_GT(member.level(), 0) << member.playerid();
            const bool isFounder = member.playerid() == (founder ? kOwnId : kOtherId);
            EXPECT_EQ(member.position(), static_cast<int>(isFounder ? Enum_factionPositionType::creater
                                                                    : Enum_factionPositionType::people));
        }
        // The request is in the save in both rounds, so a member's 0 means it was held back from
        // the push.
        EXPECT_EQ(info.joinrequestlist_size(), founder ? 1 : 0);
        if (founder) {
            EXPECT_FALSE(info.joinrequestlist(0).playername().empty());
        }
    }
}

TEST_F(ClansTest, APlayerWithoutAClanHasFactionIdZeroAndNoClanPush) {
    GameServer server(sampleOptions());
    const std::optional<asynInfo> record = loginRecord(server);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->has_factioninfo());
    EXPECT_EQ(record->playerinfo().factionid(), 0);
}

TEST_F(ClansTest, ASecondAccountPlaysItsOwnSaveAndSeesTheSameClans) {
    loopback::ServerOptions made = withClan(kOwnId);
    loopback::PlayerSave second = sampleOptions().save;
    second.playerinfo->set_playerid(10002);
    second.playerinfo->set_name("second");
    // The account brings its own save, with its own player id, while the clans are those of the
    // main save.
    made.accounts.emplace("second", second);
    GameServer server(std::move(made));

    const std::optional<asynInfo> theirs = loginRecord(server, "second");
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->playerinfo().name(), "second");
    EXPECT_EQ(theirs->playerinfo().factionid(), 0) << "not a member of the main save's clan";
    EXPECT_FALSE(theirs->has_factioninfo());

    // The second login runs on the same server, which shows that serving the other account has not
    // changed what the main player gets.
    const std::optional<asynInfo> own = loginRecord(server);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->playerinfo().playerid(), kOwnId);
    EXPECT_EQ(own->playerinfo().factionid(), 70001) << "the clans stay with the main save";
}

} // namespace
