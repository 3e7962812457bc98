// What the loopback server does with what a peer sends: texts and id lists checked before use,
// sequence numbers as docs/protocol.md promises, resumes that take a session over, tokens that
// expire, voice uploads of one's own, and a log no peer can flood or forge.

#include "ServerFixture.h"
#include "support/LogCapture.h"

#include <chat.pb.h>
#include <heroinfo.pb.h>
#include <item.pb.h>
#include <login.pb.h>
#include <other.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::GameServer;
using test::RawPeer;

// C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and no continuation byte, so the text
// is malformed from its first character.
const std::string kNotUtf8 = "\xC3\x28name";

class ServerRulesTest : public test::ServerFixture {};

// Each text a peer sends goes through the same check; the answer carries its error code (a
// tip push where the request has no answer of its own) and the server goes on.
TEST_F(ServerRulesTest, TextsThatAreNotUtf8OrBreakTheNameRulesAreRefusedWithTheAnswersErrorCode) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    // The cases go out under 11 to 15, clear of the login's 1. Each needs a fresh number, or it
    // would be taken for a reuse of an earlier one.
    std::uint32_t sequence = 10;
    // The whole save as text, so that one comparison after the cases catches a change to any field
    // that text holds.
    const std::string before = loopback::saveText(server.save());
    // One refused request: `body` builds its bytes, `answer` names the frame to wait for, and
    // `error` digs the code out of that frame, since the answer messages keep it in different
    // fields.
    struct Case {
        const char* what;
        std::string request;
        std::function<std::string()> body;
        std::string answer;
        std::function<int(const std::string&)> error;
    };
    const auto tipOf = [](const std::string& body) {
        messageResponse tip;
        tip.ParseFromString(body);
        return tip.msgid();
    };
    const std::vector<Case> cases = {
        {"a rename to bytes that are not UTF-8", "renameRequest",
         [&] {
             renameRequest r;
             r.set_newname(kNotUtf8);
             return r.SerializeAsString();
         },
         "messageResponse", tipOf},
        {"a rename past seven characters", "renameRequest",
         [&] {
             renameRequest r;
             // Eight characters of valid UTF-8, one past the limit, so the length rule refuses
             // them and not the encoding check. They take 24 bytes, three each.
             r.set_newname("一二三四五六七八");
             return r.SerializeAsString();
         },
         "messageResponse", tipOf},
        {"a chat line that is not UTF-8", "msgsendchat",
         [&] {
             msgsendchat r;
             r.set_type(1);
             r.set_content(kNotUtf8);
             return r.SerializeAsString();
         },
         "messageResponse", tipOf},
        {"a gift code that is not UTF-8", "CDKeyRequest",
         [&] {
             CDKeyRequest r;
             // The literal is split because a hex escape takes in every hex digit after it:
             // unsplit, the digits of 2026 would become part of the escape. The byte FF occurs
             // nowhere in valid UTF-8.
             r.set_cdkey("XIAN\xFF"
                         "2026");
             return r.SerializeAsString();
         },
         "CDKeyResponse",
         [](const std::string& body) {
             CDKeyResponse r;
             r.ParseFromString(body);
             return r.errorid();
         }},
        {"a bind to a name that is not UTF-8", "completeRequest",
         [&] {
             completeRequest r;
             r.set_username(kNotUtf8);
             r.set_password("secret");
             return r.SerializeAsString();
         },
         "completeResponse",
         [](const std::string& body) {
             completeResponse r;
             r.ParseFromString(body);
             return r.errorid();
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(peer->sendBytes(*host::encodeFrame(c.request, ++sequence, c.body()))) << c.what;
        const std::optional<host::Frame> answer = peer->await(server, c.answer);
        ASSERT_TRUE(answer) << c.what;
        // The gift code answer has a code of its own for this, 200000; the other four cases expect
        // the shared kTipBadText.
        EXPECT_EQ(c.error(answer->body), c.answer == "CDKeyResponse" ? 200000 : loopback::kTipBadText)
            << c.what;
    }
    EXPECT_EQ(loopback::saveText(server.save()), before) << "nothing refused was kept";
    // The refused bind left no account behind.
    EXPECT_TRUE(server.accountNames().empty());

    // The login name is checked too, on a new connection because `peer` is already logged in. The
    // refusal must carry no session token, so the client gets nothing it could resume with.
    auto fresh = std::make_unique<RawPeer>(server.port());
    loginRequest login;
    login.set_username(kNotUtf8);
    ASSERT_TRUE(fresh->send("loginRequest", login, 1));
    const std::optional<loginResponse> refused = fresh->awaitBody<loginResponse>(server, "loginResponse");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result(), loopback::kTipBadText);
    EXPECT_FALSE(refused->has_sessiontoken());
}

// One shared check: a request naming an id twice is refused whole, never paid twice.
TEST_F(ServerRulesTest, ARequestNamingAnIdTwiceIsRefusedWhole) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    const std::int64_t soul = server.save().playerinfo->soul();

    msgdecompose decompose;
    // Hero 3 is named fifty times. Were each entry paid as it is read, one partner would yield its
    // soul fifty times over.
    for (int i = 0; i < 50; ++i) {
        decompose.add_heros(3); // the benched partner of the sample
    }
    ASSERT_TRUE(peer->send("msgdecompose", decompose, 2));
    const std::optional<messageResponse> tip = peer->awaitBody<messageResponse>(server, "messageResponse");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->msgid(), loopback::kTipNotNow);
    // The refusal shows in two frames: the tip with the error code, and a result without any soul
    // entry. The save is then checked as well, since an empty result alone would not prove that
    // nothing was paid or removed.
    const std::optional<decomposeResult> yields = peer->awaitBody<decomposeResult>(server, "decomposeResult");
    ASSERT_TRUE(yields);
    EXPECT_EQ(yields->soul_size(), 0);
    EXPECT_EQ(server.save().playerinfo->soul(), soul);
    EXPECT_EQ(server.save().heroes.size(), 3u) << "the partner stays";

    heroFormationRequest formation;
    // Hero 2 is put in two places and hero 1 in the third. Had the server applied the members one
    // by one before finding the repeat, part of the line-up would have moved.
    formation.set_heromember1(2);
    formation.set_heromember2(2);
    formation.set_heromember3(1);
    ASSERT_TRUE(peer->send("heroFormationRequest", formation, 3));
    const auto answer = peer->awaitBody<heroFormationResponse>(server, "heroFormationResponse");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorid(), loopback::kTipNotNow);
    // The index counts from 0, so this is the second hero of the save, still at position 2.
    EXPECT_EQ(server.save().heroes[1].postion(), 2) << "the line-up as it was";
}

// A copy (the same number and name) gets the first answer, 0 included; a number used for
// another name is refused with a log line.
TEST_F(ServerRulesTest, SequenceNumbersDropCopiesIncludingZeroAndRefuseANumberReusedForAnotherName) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    msgsendchat chat;
    chat.set_type(1);
    chat.set_content("道友好");
    // Number 0 comes after the login's 1, so numbers need not rise. Both sends get the chat line
    // back, but only the first is applied; the second adds one to the duplicates.
    for (int copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(peer->send("msgsendchat", chat, 0));
        ASSERT_TRUE(peer->await(server, "msgrecevicechat"));
    }
    EXPECT_EQ(server.applied("msgsendchat"), 1);
    EXPECT_EQ(server.duplicates(), 1);

    test::LogCapture log;
    ASSERT_TRUE(peer->send("buyStaminaRequest", buyStaminaRequest{}, 0));
    // The same purchase under an unused number goes through. Its answer also shows that the server
    // is done with the refused one, which was sent earlier on the same connection, so the counts
    // below are final.
    ASSERT_TRUE(peer->send("buyStaminaRequest", buyStaminaRequest{}, 7));
    ASSERT_TRUE(peer->await(server, "buyStaminaResponse"));
    EXPECT_EQ(server.applied("buyStaminaRequest"), 1) << "the purchase under 0 is not made";
    EXPECT_EQ(server.reusedNumbers(), 1);
    EXPECT_TRUE(log.contains("buyStaminaRequest 0 is refused: the number was used for msgsendchat"));
}

TEST(HandledRequests, TheWindowIsBoundedAndForgetsTheNumberUsedLongestAgo) {
    loopback::HandledRequests handled;
    handled.remember(1, "first", {"a"});
    // Fills the window exactly, with number 1 as the entry used longest ago.
    for (std::uint32_t n = 2; n <= loopback::HandledRequests::kMaxRequests; ++n) {
        handled.remember(n, "later", {"b"});
    }
    // `use` counts as a use and not just a lookup: it moves 1 to the newest end and leaves 2 as
    // the oldest, so remembering one more number drops 2.
    ASSERT_TRUE(handled.use(1)) << "a copy of the first refreshes it";
    handled.remember(1000, "newest", {"c"});
    EXPECT_EQ(handled.size(), loopback::HandledRequests::kMaxRequests);
    EXPECT_TRUE(handled.use(1)) << "used lately, so kept";
    EXPECT_FALSE(handled.use(2)) << "the one used longest ago went";

    // One such answer fits under the byte cap but two do not: with a cap of 100 each would be 51,
    // together 102. The older answer has to go although the window has room for more entries.
    const std::string big(loopback::HandledRequests::kMaxAnswerBytes / 2 + 1, 'x');
    handled.remember(2000, "big", {big});
    handled.remember(2001, "big", {big});
    EXPECT_LE(handled.answerBytes(), loopback::HandledRequests::kMaxAnswerBytes);
    EXPECT_FALSE(handled.use(2000)) << "dropped for the bytes";
    // This answer is over the cap by itself, so its text is not stored. The entry stays with an
    // empty answer, which still lets a later copy be recognised by number and name.
    handled.remember(3000, "huge", {std::string(loopback::HandledRequests::kMaxAnswerBytes + 1, 'y')});
    const loopback::HandledRequests::Entry* huge = handled.use(3000);
    ASSERT_TRUE(huge) << "its number and name are kept";
    EXPECT_TRUE(huge->answer.empty());
}

// A resume takes the session over and closes the connection that held it; a token whose
// session no connection holds expires after the stated idle time.
TEST_F(ServerRulesTest, AResumeTakesTheSessionOverAndIdleTokensExpire) {
    GameServer server(sampleOptions());
    auto first = std::make_unique<RawPeer>(server.port());
    loginRequest login;
    login.set_username("tester");
    ASSERT_TRUE(first->send("loginRequest", login, 1));
    const std::optional<loginResponse> answer = first->awaitBody<loginResponse>(server, "loginResponse");
    ASSERT_TRUE(answer);
    const std::string token = answer->sessiontoken();

    RawPeer second(server.port());
    // The resume frame's body is the bare token, not a serialized message, so it is encoded by
    // hand.
    ASSERT_TRUE(second.sendBytes(*host::encodeFrame("#resume", 0, token)));
    const auto resumed = second.awaitBody<reconnectResponse>(server, "reconnectResponse");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->errorid(), 0);
    EXPECT_TRUE(first->closedByServer(server)) << "the old connection is closed";

    // With its last connection closed, the session is held by nobody and its idle time starts to
    // run.
    second.halfClose();
    ASSERT_TRUE(second.closedByServer(server));
    // The two steps land on either side of the limit: kTokenIdle - 1 keeps the session, and 2 more
    // make kTokenIdle + 1, which ends it.
    now += GameServer::kTokenIdle - 1;
    server.pump(std::chrono::milliseconds(0));
    EXPECT_TRUE(server.session(token)) << "still inside the idle time";
    now += 2;
    server.pump(std::chrono::milliseconds(0));
    EXPECT_FALSE(server.session(token));
    RawPeer late(server.port());
    ASSERT_TRUE(late.sendBytes(*host::encodeFrame("#resume", 0, token)));
    const auto refused = late.awaitBody<reconnectResponse>(server, "reconnectResponse");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorid(), 1);
}

// Two sessions uploading at once each get their own clip.
TEST_F(ServerRulesTest, TwoVoiceUploadsAtOnceKeepTheirOwnClips) {
    GameServer server(sampleOptions());
    // Both peers log in under the same name and use the same sequence numbers, so only their
    // sessions keep the uploads and the number windows apart.
    auto a = loggedIn(server);
    auto b = loggedIn(server);
    ASSERT_TRUE(a->send("msgvoiceBegin", msgvoiceBegin{}, 2));
    ASSERT_TRUE(b->send("msgvoiceBegin", msgvoiceBegin{}, 2));
    // The chunks alternate, under 3 to 6 for each peer. A buffer shared by the two would mix the
    // letters.
    for (int i = 0; i < 4; ++i) {
        msgvoiceContent chunk;
        chunk.set__data("a");
        ASSERT_TRUE(a->send("msgvoiceContent", chunk, 3 + i));
        chunk.set__data("B");
        ASSERT_TRUE(b->send("msgvoiceContent", chunk, 3 + i));
        server.pump(std::chrono::milliseconds(0));
    }
    std::map<std::string, std::string> clips;
    // The first peer ends its upload and fetches its clip while the second one's is still open, so
    // ending one must not disturb the other.
    for (RawPeer* peer : {a.get(), b.get()}) {
        msgvoiceEnd end;
        end.set_len(1);
        ASSERT_TRUE(peer->send("msgvoiceEnd", end, 10));
        const auto line = peer->awaitBody<msgrecevicechat>(server, "msgrecevicechat");
        ASSERT_TRUE(line);
        requestVoice ask;
        ask.set_id(line->voiceid());
        ASSERT_TRUE(peer->send("requestVoice", ask, 11));
        const auto content = peer->awaitBody<msgvoiceContent>(server, "msgvoiceContent");
        ASSERT_TRUE(content);
        clips[peer == a.get() ? "a" : "b"] = content->_data();
    }
    EXPECT_EQ(clips["a"], "aaaa");
    EXPECT_EQ(clips["b"], "BBBB");
}

// Peer texts are escaped in the log, and one peer's repeated lines are counted, not written.
TEST_F(ServerRulesTest, ThePeersLinesAreEscapedAndRateLimited) {
    GameServer server(sampleOptions());
    test::LogCapture log;
    auto peer = loggedIn(server);
    CDKeyRequest forged;
    // The newline is valid UTF-8 and passes the text check. Written raw, it would make the rest of
    // the code start a log line that looks like the server's own; the log must show a backslash
    // and an n instead.
    forged.set_cdkey("NOPE\nloopback game server: forged line");
    ASSERT_TRUE(peer->send("CDKeyRequest", forged, 2));
    ASSERT_TRUE(peer->await(server, "CDKeyResponse"));
    EXPECT_TRUE(log.contains("no gift code \"NOPE\\nloopback game server: forged line\" to take"));
    for (const std::string& line : log.lines()) {
        EXPECT_FALSE(line.starts_with("loopback game server: forged")) << line;
    }

    RawPeer flood(server.port());
    // This peer never logs in, so each of the 2000 requests calls for the same log line.
    for (std::uint32_t n = 1; n <= 2000; ++n) {
        ASSERT_TRUE(flood.send("buyStaminaRequest", buyStaminaRequest{}, n));
    }
    // A round handles a limited number of frames from one peer, so the flood is worked off over
    // many rounds.
    for (int round = 0; round < 200; ++round) {
        server.pump(std::chrono::milliseconds(0));
    }
    flood.halfClose();
    ASSERT_TRUE(flood.closedByServer(server));
    const auto lines = std::ranges::count_if(log.lines(), [](const std::string& line) {
        return line.find("buyStaminaRequest before the login") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
    // The one line written and the 1999 counted make up the 2000 requests. The count is looked for
    // after the connection has closed.
    EXPECT_TRUE(log.contains("1999 more lines not written"));
}

} // namespace
