// What the player sends: typed lines with their checks, and voice clips recorded on the
// microphone and uploaded in chunks, against the loopback server that echoes them.

#include "ChatFixture.h"
#include "client/config/TargetPlatform.h"
#include "client/pages/chat/ChatLines.h"
#include "client/user/ClientUser.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/engine/Touch.h"
#include "platform/host/files/FileUtils.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ChatSendTest : public test::ChatTest {
protected:
    explicit ChatSendTest(int level = 20, int vip = 1) : ChatTest(level, vip) {}

    void type(const std::string& text) { g_chatList->inputBox()->setText(text); }
    engine::Node& microphone() { return *panel({"pnl_shuruqu", "btn_huatong"}); }
    // The upload reads the clip from lastRecord.caf, so writing that file decides what was
    // "recorded" and how large it is. The byte count is free of the length in seconds, which the
    // device reports.
    void writeRecord(std::size_t bytes) {
        ASSERT_TRUE(host::fileUtils().writeFile("lastRecord.caf", std::string(bytes, 'v')));
    }
    // Press and release on the microphone; the recorder then measures `seconds`.
    void record(int seconds, bool releaseInside = true) {
        touch(microphone(), releaseInside);
        // The release only asks the recorder to stop; the length arrives with this call, and the
        // frames pumped after it carry the upload to the server.
        voices->finishStop(seconds);
        pump();
    }
    std::size_t count(const std::string& call) const {
        // Counts exact matches among the audio calls since the last clearAudio.
        return static_cast<std::size_t>(std::ranges::count(bed.audioCalls(), call));
    }
};

class LowLevelChatTest : public ChatSendTest {
protected:
    // Level 12 lies below the 15 needed for typed chat, while VIP 1 keeps the voice chat open.
    LowLevelChatTest() : ChatSendTest(12, 1) {}
};

class NoVipChatTest : public ChatSendTest {
protected:
    // Only the VIP level differs from the default player, so what changes in the test comes from
    // the voice gate.
    NoVipChatTest() : ChatSendTest(20, 0) {}
};

class WindowsChatTest : public ChatSendTest {
protected:
    void SetUp() override {
        ChatSendTest::SetUp();
        targetPlatform = TargetPlatform::Windows;
    }
    void TearDown() override {
        // targetPlatform is a global and would turn the microphone into a send button for later
        // tests if it were not put back.
        targetPlatform = TargetPlatform::Other;
        ChatSendTest::TearDown();
    }
};

TEST_F(ChatSendTest, TypedTextIsCheckedSentToTheChannelAndShownOnlyWhenTheServerEchoesIt) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    const struct {
        std::string text;
        std::optional<int> tip;
        bool sent;
    } cases[] = {
        {"", std::nullopt, false},
        {"我们去买冰毒吧", clsChatList::kTipBanned, false},
        {"道友好", std::nullopt, true},
    };
    // The refused cases run before the sent one, and tips are cleared each time, so a tip can only
    // come from the text just typed.
    for (const auto& c : cases) {
        bed.clearTips();
        type(c.text);
        g_chatList->inputBox()->pressReturn();
        pump();
        EXPECT_EQ(sentChat().size(), c.sent ? 1u : 0u) << c.text;
        // Holds both ways: an expected tip must be there, and for the empty text, which is refused
        // silently, there must be none.
        EXPECT_EQ(bed.tips().empty(), !c.tip) << c.text;
        if (c.tip) {
            EXPECT_EQ(bed.tips().front().id, *c.tip);
        }
        // Kept when refused, emptied once sent.
        EXPECT_EQ(g_chatList->inputBox()->text(), c.sent ? "" : c.text);
    }
    const std::optional<loopback::Received> sent = server.expect("msgsendchat");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body<msgsendchat>()->type(), 1);
    EXPECT_EQ(sent->body<msgsendchat>()->content(), "道友好");
    // One line for three attempts: the two refused texts leave nothing in the list, and the
    // accepted one appears once, so it is not added on sending and again on the echo.
    ASSERT_EQ(g_chatList->lines(1).size(), 1u);
    EXPECT_EQ(shownText(*g_chatList->lines(1).front()), "青云试剑 : 道友好");
    // The echo carries the player's own id, which makes the name untappable.
    EXPECT_FALSE(g_chatList->lines(1).front()->elementByTag(kChatNameTag)->isTouchEnabled());
}

TEST_F(LowLevelChatTest, BelowLevelFifteenTextIsRefusedButAVoiceClipIsUploaded) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // The text has no forbidden word, so only the level can refuse it.
    type("道友好");
    ASSERT_TRUE(engine::tapNode(*panel({"pnl_shuruqu", "btn_fasong"})).reached);
    pump();
    EXPECT_TRUE(tipShown(clsChatList::kTipLowLevel));
    EXPECT_THAT(sentChat(), IsEmpty());

    // The level limit covers typed text alone. 100 bytes fit in one chunk, which gives a single
    // msgvoiceContent between begin and end.
    ASSERT_NO_FATAL_FAILURE(writeRecord(100));
    record(4);
    EXPECT_THAT(sentChat(), ElementsAre("msgvoiceBegin", "msgvoiceContent", "msgvoiceEnd"));
}

TEST_F(ChatSendTest, AClipGoesUpInChunksOfThirtyThousandBytesToTheWorldChannel) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    g_User.factionID = 7;
    // The clan tab is open on purpose: the clips must still go out with type 1, the world channel.
    g_chatList->swithChannel(2);
    // The cases stand on either side of each limit. 60001 bytes make two full chunks and one of a
    // single byte; 90000 is the largest clip accepted, and one byte more sends nothing. An empty
    // file of 3 seconds still sends begin and end, while 2 seconds are too short whatever the
    // size.
    const struct {
        std::size_t bytes;
        int seconds;
        std::vector<std::size_t> chunks; // empty and not sent: nothing goes
        bool sent;
    } cases[] = {
        {0, 3, {}, true},
        {30000, 3, {30000}, true},
        {30001, 4, {30000, 1}, true},
        {60000, 5, {30000, 30000}, true},
        {60001, 6, {30000, 30000, 1}, true},
        {90000, 9, {30000, 30000, 30000}, true},
        {90001, 9, {}, false},
        {500, 2, {}, false},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(writeRecord(c.bytes));
        record(c.seconds);
        std::vector<std::string> expected;
        if (c.sent) {
            expected.emplace_back("msgvoiceBegin");
            // One msgvoiceContent for each chunk, so an empty chunk list leaves begin directly
            // followed by end.
            expected.insert(expected.end(), c.chunks.size(), "msgvoiceContent");
            expected.emplace_back("msgvoiceEnd");
        }
        EXPECT_THAT(sentChat(), ElementsAreArray(expected)) << c.bytes;
        if (!c.sent) {
            continue;
        }
        EXPECT_EQ(server.expect("msgvoiceBegin")->body<msgvoiceBegin>()->type(), 1);
        // The frames are asked for in the order they were sent, so the short remainder has to be
        // the last one.
        for (const std::size_t size : c.chunks) {
            EXPECT_EQ(server.expect("msgvoiceContent")->body<msgvoiceContent>()->_data().size(), size)
                << c.bytes;
        }
        EXPECT_EQ(server.expect("msgvoiceEnd")->body<msgvoiceEnd>()->len(), c.seconds);
    }
    // Each clip came back as a voice line of the world channel, with its length.
    const std::vector<ChatTextPtr> world = g_chatList->lines(1);
    // Six of the eight cases were sent; the refused ones leave no line. The newest is the clip of
    // 90000 bytes, hence the 9'.
    ASSERT_EQ(world.size(), 6u);
    EXPECT_EQ(shownText(*world.back()), std::string("青云试剑 : [") + kVoiceIconRest + "]9'");
}

TEST_F(ChatSendTest, RecordingPausesTheMusicShowsTheIndicatorAndEitherReleaseGivesTheMusicBack) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    ASSERT_NO_FATAL_FAILURE(writeRecord(100));
    // The touches are made by hand here and not through the helper of the same name, because the
    // state between press and release has to be checked.
    const std::string record = host::fileUtils().writablePath() + "lastRecord.caf";
    for (const bool inside : {true, false}) {
        // Calls of the first round are cleared, as the list of device calls is compared as a
        // whole.
        voices->clear();
        bed.clearAudio();
        engine::TouchDispatcher& touches = engine::director().touch();
        const engine::Size size = microphone().contentSize();
        const engine::Vec2 at = microphone().convertToWorldSpace({size.width / 2, size.height / 2});
        touches.touchBegan(at);
        EXPECT_TRUE(panel({"img_speak"})->isVisible());
        EXPECT_EQ(count("pauseMusic"), 1u);
        touches.touchEnded(inside ? at : engine::Vec2{at.x + 2000, at.y});
        EXPECT_FALSE(panel({"img_speak"})->isVisible());
        // A cancelled touch stops the recorder too.
        EXPECT_THAT(voices->calls(), ElementsAre("startRecord " + record, "stopRecord")) << inside;
        // The music comes back exactly once on either path, and the recorder reports 5 seconds in
        // both.
        ASSERT_TRUE(voices->finishStop(5));
        pump();
        EXPECT_EQ(count("resumeMusic"), 1u) << inside;
        // Inside, the 100 bytes go up as begin, one chunk and end. Released outside, nothing goes,
        // although the file and a sufficient length are there.
        EXPECT_EQ(sentChat().size(), inside ? 3u : 0u) << inside;
    }
}

TEST_F(NoVipChatTest, WithVoiceChatClosedThePressShowsTheGatesTipAndRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    bed.clearAudio();
    // The helper reports a length even though no recording began, so this also shows that such a
    // report starts no upload.
    record(5);
    EXPECT_TRUE(tipShown(3019));
    EXPECT_THAT(voices->calls(), IsEmpty());
    EXPECT_FALSE(panel({"img_speak"})->isVisible());
    EXPECT_EQ(count("pauseMusic"), 0u);
    EXPECT_THAT(sentChat(), IsEmpty());
}

TEST_F(WindowsChatTest, TheMicrophoneSendsTheTypedTextToTheWorldOncePerTap) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    g_User.factionID = 7;
    // The clan channel is selected, yet the microphone sends to the world; the type below tells
    // the two apart.
    g_chatList->swithChannel(2);
    type("道友好");
    touch(microphone(), true);
    pump();
    EXPECT_THAT(sentChat(), ElementsAre("msgsendchat"));
    EXPECT_EQ(server.expect("msgsendchat")->body<msgsendchat>()->type(), 1);
    EXPECT_EQ(g_chatList->inputBox()->text(), "");

    type("再会");
    // A cancelled touch sends nothing, so a finger that slides off the button does not count as a
    // tap.
    touch(microphone(), false);
    pump();
    EXPECT_THAT(sentChat(), IsEmpty());
    EXPECT_THAT(voices->calls(), IsEmpty());

    // The button runs the same word check as the input line: one tip.
    type("冰毒");
    bed.clearTips();
    touch(microphone(), true);
    pump();
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips().front().id, clsChatList::kTipBanned);
}

} // namespace
