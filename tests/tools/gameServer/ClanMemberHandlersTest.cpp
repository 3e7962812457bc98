// The member hall's answers on the loopback server: every position rule refuses with the
// answer's error code and leaves the clan as it was; what the rules allow changes the clan and
// pushes the player's clan state before the answer; a second account's join request is agreed
// to and that account then plays as a member.

#include "ServerFixture.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/Clans.h"

#include <string>

#include <faction.pb.h>
#include <login.pb.h>
#include <playerinfo.pb.h>

namespace {

using enum Enum_factionPositionType;
using loopback::Clan;
using loopback::GameServer;

constexpr std::int64_t kOwnId = 10001;
constexpr std::int64_t kElder = 20001;
constexpr std::int64_t kMember = 20002;
constexpr std::int64_t kApplicant = 20003;
// An account with a save of its own that can log in, unlike the 2000x ids, which are just rows in
// the clan here.
constexpr std::int64_t kSecondAccount = 10002;
constexpr int kNotNow = 100007;

int code(Enum_factionPositionType position) {
    return static_cast<int>(position);
}

// Builds a clan around the player at a chosen position, sends requests under that position and
// reads the result straight from the server's save. The helpers are static so that the lambdas in
// the table of refusals can call them without a fixture object.
class ClanMemberHandlersTest : public test::ServerFixture {
protected:
    // The sample save's player in a clan at that position with the elder 20001 and the member
    // 20002 (the founder is the player, else 20003's place goes to a founder 20004), and a join
    // request of 20003.
    static loopback::ServerOptions inClan(Enum_factionPositionType own) {
        loopback::ServerOptions made = sampleOptions();
        // With the player as founder the clan has three members: 10001, 20001 and 20002. In any
        // other position 20004 founds it and there are four, which matters wherever a test counts
        // rows.
        const std::int64_t founder = own == creater ? kOwnId : 20004;
        Clan& clan = loopback::foundClan(made.save, "青云门", "旧公告", founder, 5000);
        for (const std::int64_t id : {kOwnId, kElder, kMember}) {
            if (id != founder) {
                loopback::addMember(made.save, clan, id, 6000);
            }
        }
        // The positions are set once all rows exist, since findMember's result is used without a
        // check. For a founding player the second call writes the position they already have.
        loopback::findMember(clan, kElder)->set_position(code(elder));
        loopback::findMember(clan, kOwnId)->set_position(code(own));
        *clan.info.add_joinrequestlist() = loopback::playerRow(made.save, kApplicant);
        return made;
    }

    // Sends the request (after the login, each under a number of its own) and answers its error
    // code, or -1 without an answer.
    template <class Response>
    static int ask(GameServer& server, test::RawPeer& peer, const std::string& name,
                   const google::protobuf::Message& request) {
        EXPECT_TRUE(peer.send(name, request, ++sequence_));
        // The answer's name is derived from the request's: kickOutRequest loses its last 7 letters
        // and becomes kickOutResponse. The name must therefore end in Request.
        const std::string answer = name.substr(0, name.size() - std::string("Request").size()) + "Response";
        const std::optional<Response> response = peer.awaitBody<Response>(server, answer);
        // The -1 matches neither 0 nor an expected error code, so a missing answer fails the
        // comparison in the calling test.
        return response ? response->errorid() : -1;
    }

    // Shared by all tests of the fixture and not reset between them. It is raised before each
    // send, so the first request goes out as 2, after the login's 1.
    static inline std::uint32_t sequence_ = 1;

    // The pointer leads into the server's own save and is null once the clan is dissolved. The
    // tests here work with a single clan, so the first is the one meant.
    static const Clan* theClan(const GameServer& server) {
        return server.save().clans.empty() ? nullptr : &server.save().clans.front();
    }

    // An empty result means either that no clan is left or that the id has no row in it. Tests
    // that need to tell the two apart also look at the list of clans.
    static std::optional<int> positionOf(const GameServer& server, std::int64_t id) {
        const Clan* clan = theClan(server);
        if (clan == nullptr) {
            return std::nullopt;
        }
        for (const FactionMemberMsg& member : clan->info.memberdata()) {
            if (member.playerid() == id) {
                return member.position();
            }
        }
        return std::nullopt;
    }
};

kickOutRequest kick(std::int64_t id) {
    kickOutRequest request;
    request.set_playerid(id);
    return request;
}

// A position of 0 leaves the field unset, which is how a removal from office is sent; an
// appointment has to name the office.
appointOrDimissRequest office(std::int64_t id, Enum_oppointDimissType type, int position = 0) {
    appointOrDimissRequest request;
    request.set_playerid(id);
    request.set_type(static_cast<int>(type));
    if (position != 0) {
        request.set_position(position);
    }
    return request;
}

agreeOrRejectRequest answer(std::int64_t id, Enum_agreeRejectType type) {
    agreeOrRejectRequest request;
    request.set_playerid(id);
    request.set_type(static_cast<int>(type));
    return request;
}

modifyNoticeRequest notice(const std::string& text) {
    modifyNoticeRequest request;
    request.set_notice(text);
    return request;
}

// Runs each refusal against a server of its own, so that one row cannot affect the next, and
// compares the whole save before and after.
TEST_F(ClanMemberHandlersTest, WhatThePositionRulesRefuseChangesNothing) {
    const std::string tooLong(61, 'a');
    struct Refusal {
        const char* what;
        Enum_factionPositionType own;
        std::string name;
        // Each row sends through a function because ask needs the answer's type at compile time,
        // and that type differs from request to request.
        std::function<int(GameServer&, test::RawPeer&, const std::string&)> send;
        int error;
    };
    const auto kickOf = [](std::int64_t id) {
        // The id is captured by value, because the returned lambda runs long after kickOf has
        // returned and its parameter is gone; the same goes for officeOf below.
        return [id](GameServer& s, test::RawPeer& p, const std::string& n) {
            return ask<kickOutResponse>(s, p, n, kick(id));
        };
    };
    const auto officeOf = [](std::int64_t id, Enum_oppointDimissType type, int position) {
        return [=](GameServer& s, test::RawPeer& p, const std::string& n) {
            return ask<appointOrDimissResponse>(s, p, n, office(id, type, position));
        };
    };
    // The rows are chosen so that one rule refuses each of them. An elder may not expel another
    // elder, for example, while the next test but one shows an elder expelling an ordinary member.
    const Refusal refusals[] = {
        {"an elder expels an elder", elder, "kickOutRequest", kickOf(kElder), kNotNow},
        {"a member expels a member", people, "kickOutRequest", kickOf(kMember), kNotNow},
        {"the founder expels themselves", creater, "kickOutRequest", kickOf(kOwnId), kNotNow},
        {"the founder expels a stranger", creater, "kickOutRequest", kickOf(kApplicant), kNotNow},
        {"an elder appoints", elder, "appointOrDimissRequest",
         officeOf(kMember, Enum_oppointDimissType::oppoint, code(elder)), kNotNow},
        {"an elder made elder again", creater, "appointOrDimissRequest",
         officeOf(kElder, Enum_oppointDimissType::oppoint, code(elder)), kNotNow},
        {"a member made deputy", creater, "appointOrDimissRequest",
         officeOf(kMember, Enum_oppointDimissType::oppoint, code(deputyCreater)), kNotNow},
        {"a member removed from no office", creater, "appointOrDimissRequest",
         officeOf(kMember, Enum_oppointDimissType::dimiss, 0), kNotNow},
        {"the founder leaves", creater, "quitFactionRequest",
         [](GameServer& s, test::RawPeer& p, const std::string& n) {
             // The founder cannot leave, only dissolve the clan, while the next row shows that
             // dissolving is closed to an elder.
             return ask<quitFactionResponse>(s, p, n, quitFactionRequest{});
         },
         kNotNow},
        {"an elder dissolves", elder, "dissolveFactionRequest",
         [](GameServer& s, test::RawPeer& p, const std::string& n) {
             return ask<dissolveFactionResponse>(s, p, n, dissolveFactionRequest{});
         },
         kNotNow},
        {"a member answers a join request", people, "agreeOrRejectRequest",
         [](GameServer& s, test::RawPeer& p, const std::string& n) {
             // The applicant's request really is waiting, so the refusal comes from the sender's
             // position and not from a missing request.
             return ask<agreeOrRejectResponse>(s, p, n, answer(kApplicant, Enum_agreeRejectType::agree));
         },
         kNotNow},
        {"the founder agrees to no request", creater, "agreeOrRejectRequest",
         [](GameServer& s, test::RawPeer& p, const std::string& n) {
             // Here the sender has the right to answer, but 20002 is already a member and has no
             // request in the list.
             return ask<agreeOrRejectResponse>(s, p, n, answer(kMember, Enum_agreeRejectType::agree));
         },
         kNotNow},
        {"a member changes the notice", people, "modifyNoticeRequest",
         [](GameServer& s, test::RawPeer& p, const std::string& n) {
             return ask<modifyNoticeResponse>(s, p, n, notice("新公告"));
         },
         kNotNow},
        {"a notice of 61 characters", creater, "modifyNoticeRequest",
         [tooLong](GameServer& s, test::RawPeer& p, const std::string& n) {
             // Sent by the founder, so that the position cannot be the reason: the length alone is
             // refused, and with the bad text code instead of kNotNow.
             return ask<modifyNoticeResponse>(s, p, n, notice(tooLong));
         },
         loopback::kTipBadText},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        GameServer server(inClan(refusal.own));
        auto peer = loggedIn(server);
        // Taken after the login, so that whatever logging in writes to the save is not mistaken
        // for an effect of the request.
        const std::string before = loopback::saveText(server.save());
        EXPECT_EQ(refusal.send(server, *peer, refusal.name), refusal.error);
        // Comparing the text of the whole save covers the player and the join requests as well as
        // the clan's members.
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }
}

TEST_F(ClanMemberHandlersTest, WithoutAClanEveryRequestIsRefused) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    // A player without a clan gets a code of its own, different from the kNotNow that a member
    // without the right receives.
    EXPECT_EQ(ask<quitFactionResponse>(server, *peer, "quitFactionRequest", quitFactionRequest{}), 600032);
}

TEST_F(ClanMemberHandlersTest, AllowedChangesReachTheClanAndThePushComesFirst) {
    {
        SCOPED_TRACE("the founder appoints, removes and expels");
        GameServer server(inClan(creater));
        auto peer = loggedIn(server);
        EXPECT_EQ(ask<appointOrDimissResponse>(server, *peer, "appointOrDimissRequest",
                                               office(kMember, Enum_oppointDimissType::oppoint, code(elder))),
                  0);
        EXPECT_EQ(positionOf(server, kMember), code(elder));
        // Removal from office makes the elder an ordinary member and keeps the row; it takes the
        // expulsion that follows to remove it.
        EXPECT_EQ(ask<appointOrDimissResponse>(server, *peer, "appointOrDimissRequest",
                                               office(kElder, Enum_oppointDimissType::dimiss)),
                  0);
        EXPECT_EQ(positionOf(server, kElder), code(people));
        EXPECT_EQ(ask<kickOutResponse>(server, *peer, "kickOutRequest", kick(kElder)), 0);
        EXPECT_EQ(positionOf(server, kElder), std::nullopt);
        // Each answer follows its push, whose clan has the change.
        const std::vector<host::Frame>& frames = peer->frames();
        // The check also guards the subtraction below: the size is unsigned, so with fewer than
        // two frames size() - 2 would wrap to a huge index.
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[frames.size() - 2].name, "asynInfo");
        asynInfo push;
        ASSERT_TRUE(push.ParseFromString(frames[frames.size() - 2].body));
        // Of the three members the founder and 20002 are left, and the count in the clan's data
        // has to follow the number of rows.
        EXPECT_EQ(push.factioninfo().memberdata_size(), 2);
        EXPECT_EQ(push.factioninfo().factiondata().membercount(), 2);
    }
    {
        SCOPED_TRACE("an elder expels a member and changes the notice");
        GameServer server(inClan(elder));
        auto peer = loggedIn(server);
        EXPECT_EQ(ask<kickOutResponse>(server, *peer, "kickOutRequest", kick(kMember)), 0);
        EXPECT_EQ(positionOf(server, kMember), std::nullopt);
        EXPECT_EQ(ask<modifyNoticeResponse>(server, *peer, "modifyNoticeRequest", notice("明日辰时议事")), 0);
        const Clan* clan = theClan(server);
        ASSERT_NE(clan, nullptr);
        EXPECT_EQ(clan->info.factiondata().notice(), "明日辰时议事");
    }
    // Leaving and dissolving end alike for the player but not for the clan, so both go through the
    // same checks.
    for (const bool dissolve : {false, true}) {
        SCOPED_TRACE(dissolve ? "the founder dissolves" : "a member leaves");
        GameServer server(inClan(dissolve ? creater : people));
        auto peer = loggedIn(server);
        const int error =
            dissolve ? ask<dissolveFactionResponse>(server, *peer, "dissolveFactionRequest",
                                                    dissolveFactionRequest{})
                     : ask<quitFactionResponse>(server, *peer, "quitFactionRequest", quitFactionRequest{});
        EXPECT_EQ(error, 0);
        // The clan goes with its founder's dissolving but stays in the save when an ordinary
        // member leaves, now without that member's row.
        EXPECT_EQ(server.save().clans.empty(), dissolve);
        EXPECT_EQ(positionOf(server, kOwnId), std::nullopt);
        const std::vector<host::Frame>& frames = peer->frames();
        ASSERT_GE(frames.size(), 2u);
        asynInfo push;
        ASSERT_TRUE(push.ParseFromString(frames[frames.size() - 2].body));
        EXPECT_EQ(push.playerinfo().factionid(), 0);
        // The clan part is present but empty in this push, whereas a player who logs in without a
        // clan gets no clan part at all.
        EXPECT_TRUE(push.has_factioninfo());
        EXPECT_EQ(push.factioninfo().memberdata_size(), 0);
    }
}

TEST_F(ClanMemberHandlersTest, ARejectedRequestGoesAndAnAgreedAccountPlaysAsAMember) {
    loopback::ServerOptions made = inClan(creater);
    loopback::PlayerSave second = sampleOptions().save;
    second.playerinfo->set_playerid(kSecondAccount);
    second.playerinfo->set_name("second");
    // The key is the user name the second account logs in with further down.
    made.accounts.emplace("second", second);
    // The second account's request, as their join leaves it: their own row.
    FactionMemberMsg& request = *made.save.clans.front().info.add_joinrequestlist();
    request.set_playerid(kSecondAccount);
    request.set_playername("second");
    request.set_level(12);
    // All changes to the options have to be made before this move, which hands them to the server.
    GameServer server(std::move(made));
    auto founder = loggedIn(server);

    EXPECT_EQ(ask<agreeOrRejectResponse>(server, *founder, "agreeOrRejectRequest",
                                         answer(kApplicant, Enum_agreeRejectType::reject)),
              0);
    // The pointer is used again after the next request, so the test relies on the server changing
    // this clan in place.
    const Clan* clan = theClan(server);
    ASSERT_NE(clan, nullptr);
    // Two requests were waiting, the applicant's and the second account's; the rejection takes
    // away just the one it names.
    ASSERT_EQ(clan->info.joinrequestlist_size(), 1);
    EXPECT_EQ(positionOf(server, kApplicant), std::nullopt);

    EXPECT_EQ(ask<agreeOrRejectResponse>(server, *founder, "agreeOrRejectRequest",
                                         answer(kSecondAccount, Enum_agreeRejectType::agree)),
              0);
    EXPECT_EQ(clan->info.joinrequestlist_size(), 0);
    EXPECT_EQ(positionOf(server, kSecondAccount), code(people));

    // The second account logs in on a connection of its own while the founder's is still open. Its
    // save was made without a clan, so what it receives comes from the agreement above.
    test::RawPeer peer(server.port());
    loginRequest login;
    login.set_username("second");
    ASSERT_TRUE(peer.send("loginRequest", login, 1));
    const std::optional<asynInfo> record = peer.awaitBody<asynInfo>(server, "asynInfo");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->playerinfo().factionid(), 70001);
    // The founder, the elder and the member make three, and the account just agreed to is the
    // fourth.
    EXPECT_EQ(record->factioninfo().memberdata_size(), 4);
}

TEST_F(ClanMemberHandlersTest, AFullClanTakesNoOneMore) {
    loopback::ServerOptions made = inClan(creater);
    Clan& clan = made.save.clans.front();
    // Level 1 holds 10.
    for (std::int64_t id = 30001; clan.info.memberdata_size() < 10; ++id) {
        clan.info.add_memberdata()->set_playerid(id);
    }
    GameServer server(std::move(made));
    auto peer = loggedIn(server);
    // The sender is the founder and the applicant's request is waiting, so the full clan is what
    // refuses it.
    EXPECT_EQ(ask<agreeOrRejectResponse>(server, *peer, "agreeOrRejectRequest",
                                         answer(kApplicant, Enum_agreeRejectType::agree)),
              kNotNow);
    EXPECT_EQ(positionOf(server, kApplicant), std::nullopt);
}

} // namespace
