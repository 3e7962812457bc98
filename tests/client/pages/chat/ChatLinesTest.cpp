// The lines of the chat as the server pushes them: the channel queues and what the list shows,
// the two-line ticker in the hub's chat bar, the tappable names and the forbidden words.

#include "client/pages/chat/ChatLines.h"

#include "ChatFixture.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/engine/Touch.h"
#include "platform/ui/ScrollView.h"

#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

using ::testing::ElementsAre;

class ChatLinesTest : public test::ChatTest {
protected:
    // Goes through the channel's queue in its own order, oldest line first, whatever channel the
    // panel shows at the time.
    std::vector<std::string> shown(int channel) const {
        std::vector<std::string> texts;
        for (const ChatTextPtr& line : g_chatList->lines(channel)) {
            texts.push_back(shownText(*line));
        }
        return texts;
    }
    // The ticker as the hub shows it: the upper line, then the lower one when shown.
    std::vector<std::string> ticker() const {
        std::vector<std::string> texts;
        // getLastChat gives the lower line first, so the loop below turns the pair round to read
        // from top to bottom.
        const auto [lower, upper] = g_chatList->getLastChat();
        for (const ChatTextPtr& line : {upper, lower}) {
            // A hidden or still empty line is left out, so the size of the result tells how many
            // lines the ticker really shows.
            if (line->isVisible() && !shownText(*line).empty()) {
                texts.push_back(shownText(*line));
            }
        }
        return texts;
    }
};

TEST_F(ChatLinesTest, AChannelKeepsItsNewestTwentyOneLinesAndTheListShowsTheCurrentOneOldestFirst) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // Of 25 lines the queue keeps 21, so 1 to 4 fall out at the front and 5 to 25 remain.
    for (int n = 1; n <= 25; ++n) {
        push(test::textLine(1, 20000, "甲", std::to_string(n)));
    }
    // Lines of other channels go to their own queues: they push nothing out of the full world
    // queue and add no row to the list, which is on channel 1.
    push(test::textLine(2, 20000, "乙", "clan"));
    push(test::textLine(3, 20000, "丙", "private"));

    std::vector<std::string> expected;
    for (int n = 5; n <= 25; ++n) {
        expected.push_back("甲 : " + std::to_string(n));
    }
    EXPECT_EQ(shown(1), expected);
    EXPECT_THAT(shown(2), ElementsAre("乙 : clan"));
    EXPECT_THAT(shown(3), ElementsAre("丙 : private"));

    auto* view = dynamic_cast<ui::ScrollView*>(panel({"pnl_liaotianxinxi", "slv_xinxi"}));
    ASSERT_NE(view, nullptr);
    const std::vector<engine::NodePtr>& rows = view->innerContainer().children();
    ASSERT_EQ(rows.size(), 21u);
    // 15 apart from the top, oldest first; the content is taller than the view.
    const double height = 15 + 21 * (clsChatList::kLineHeight + 15);
    // Each of the 21 lines has a gap of 15 above it and one more gap closes the bottom. Heights
    // count upwards from the bottom of the content, so the oldest line sits 15 below the full
    // height and each following one a line height plus 15 lower.
    EXPECT_DOUBLE_EQ(view->innerContainerSize().height, height);
    EXPECT_DOUBLE_EQ(rows.front()->position().y, height - 15);
    EXPECT_DOUBLE_EQ(rows[1]->position().y, height - 15 - clsChatList::kLineHeight - 15);
    // The row is the queue's own node and not a copy, so a line dropped from the queue has to
    // leave the list too.
    EXPECT_EQ(rows.front().get(), g_chatList->lines(1).front().get());
}

TEST_F(ChatLinesTest, SwitchingToTheClanTabShowsItsQueueAndWithoutAClanOnlyTheTip) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    push(test::textLine(2, 20000, "乙", "clan"));
    // Without a clan the tap is refused: the tip appears, the channel stays 1 and the world tab
    // keeps its highlight.
    ASSERT_TRUE(engine::tapNode(*panel({"pnl_liaotianxinxi", "btn_jiaopai"})).reached);
    bed.advance(0.1);
    EXPECT_TRUE(tipShown(clsChatList::kTipNoClan));
    EXPECT_EQ(g_chatList->channelType(), 1);
    EXPECT_TRUE(panel({"pnl_liaotianxinxi", "img_anniu_shijie"})->isVisible());

    g_User.factionID = 7;
    bed.advance(0.5);
    ASSERT_TRUE(engine::tapNode(*panel({"pnl_liaotianxinxi", "btn_jiaopai"})).reached);
    EXPECT_EQ(g_chatList->channelType(), 2);
    EXPECT_FALSE(panel({"pnl_liaotianxinxi", "img_anniu_shijie"})->isVisible());
    EXPECT_TRUE(panel({"pnl_liaotianxinxi", "img_anniu_jiaopai"})->isVisible());
    auto* view = dynamic_cast<ui::ScrollView*>(panel({"pnl_liaotianxinxi", "slv_xinxi"}));
    ASSERT_NE(view, nullptr);
    // The clan line came in while the world tab was open; it was queued then and gets its row on
    // the switch.
    EXPECT_EQ(view->innerContainer().children().size(), 1u);
}

TEST_F(ChatLinesTest, TheCloseButtonDetachesThePanelWhichKeepsItsLinesAndChannelUntilTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    g_User.factionID = 7;
    g_chatList->swithChannel(2);
    ASSERT_TRUE(engine::tapNode(*panel({"pnl_liaotianxinxi", "btn_guanbi"})).reached);
    EXPECT_EQ(g_chatList->parent(), nullptr);
    // The detached panel still takes pushes: the line goes into the queue and is there when show
    // puts the panel back on the scene, still on channel 2.
    push(test::textLine(2, 20000, "乙", "clan"));
    bed.advance(0.5);
    g_chatList->show();
    EXPECT_EQ(g_chatList->parent(), bed.scene());
    EXPECT_EQ(g_chatList->channelType(), 2);
    auto* view = dynamic_cast<ui::ScrollView*>(panel({"pnl_liaotianxinxi", "slv_xinxi"}));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->innerContainer().children().size(), 1u);

    // Clearing has to empty both the queue and the rows, as the open list shows the queue's own
    // nodes.
    g_chatList->clearMsg();
    EXPECT_THAT(shown(2), ::testing::IsEmpty());
    EXPECT_TRUE(view->innerContainer().children().empty());
}

TEST_F(ChatLinesTest, TheTickerShowsThePreviousLineAboveTheNewestWhenTheBarHasRoomForTwo) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // These two nodes stay the same through the whole test; a push refills them, so they can be
    // held here and read again after later lines.
    const auto [lower, upper] = g_chatList->getLastChat();
    engine::Node* bar = bed.find("pnl_root/pnl_liaotian/img_liaotianditu");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(upper->parent(), bar);
    EXPECT_EQ(lower->parent(), bar);
    EXPECT_DOUBLE_EQ(upper->position().x, clsChatList::kTickerX);
    EXPECT_DOUBLE_EQ(upper->position().y, bar->contentSize().height);
    // Room for two lines of 48.
    upper->setPosition(clsChatList::kTickerX, 96);

    push(test::textLine(1, 20000, "甲", "一"));
    EXPECT_THAT(ticker(), ElementsAre("(世界)甲 : 一"));
    push(test::textLine(2, 20000, "乙", "二"));
    // From the second line on, the newest goes below and the one before it moves up; the oldest
    // leaves the ticker.
    EXPECT_THAT(ticker(), ElementsAre("(世界)甲 : 一", "(仙派)乙 : 二"));
    push(test::textLine(3, 20000, "丙", "三"));
    EXPECT_THAT(ticker(), ElementsAre("(仙派)乙 : 二", "(仙派)丙 : 三"));
    // A voice line shows the resting icon in place of text, followed by its length in seconds,
    // here 5'.
    push(test::voiceLine(20000, "77", 5));
    EXPECT_THAT(ticker(),
                ElementsAre("(仙派)丙 : 三", std::string("(世界)云游客 : [") + kVoiceIconRest + "]5'"));

    EXPECT_DOUBLE_EQ(lower->position().x, clsChatList::kTickerX);
    // The lower line hangs directly beneath the upper one, so its place follows from the upper
    // line's height and not from the bar.
    EXPECT_DOUBLE_EQ(lower->position().y, 96 - upper->contentSize().height);
    // The name in the channel's colour.
    EXPECT_EQ(lower->elements().front().color, (engine::Color3{255, 255, 0}));
    // The colour belongs to the channel and is set anew with each line: the voice line before was
    // on the world channel, this one is on the clan's.
    push(test::textLine(2, 20000, "乙", "四"));
    EXPECT_EQ(lower->elements().front().color, (engine::Color3{0x3F, 0xD0, 0xF9}));
}

TEST_F(ChatLinesTest, WithoutRoomBelowTheUpperLineTheTickerShowsTheNewestLineAlone) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    const auto [lower, upper] = g_chatList->getLastChat();
    // The precondition of the test: what is left below the upper line is less than the lower line
    // needs. If the layout gave more room, the expectations below would not apply.
    ASSERT_LT(upper->position().y - upper->contentSize().height, lower->contentSize().height);
    for (const char* text : {"一", "二", "三"}) {
        push(test::textLine(1, 20000, "甲", text));
        // Each new line replaces the one before in the upper place, and the lower line stays
        // hidden.
        EXPECT_THAT(ticker(), ElementsAre(std::string("(世界)甲 : ") + text));
    }
    EXPECT_FALSE(lower->isVisible());
}

TEST_F(ChatLinesTest, OnlyAnotherPlayersNameAsksForThatPlayersCard) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // The player's own name and a sender of 0 have no card to ask for, so their names must not
    // react to touch.
    const struct {
        std::int64_t sender;
        bool tappable;
    } cases[] = {{kOwnId, false}, {0, false}, {20000, true}};
    for (const auto& c : cases) {
        push(test::textLine(1, c.sender, "某人", "hi"));
        ui::RichElementView* name = g_chatList->lines(1).back()->elementByTag(kChatNameTag);
        ASSERT_NE(name, nullptr) << c.sender;
        EXPECT_EQ(name->isTouchEnabled(), c.tappable) << c.sender;
        // Tapped in each case, also where touch is off, to show that nothing goes out then; the
        // result of the tap is left unchecked for that reason.
        engine::tapNode(*name);
        pump();
        // Reads just this round's requests, as the cursor has moved past those of the earlier
        // rounds.
        const std::vector<std::string> sent = sentChat();
        EXPECT_EQ(sent.size(), c.tappable ? 1u : 0u) << c.sender;
        if (c.tappable) {
            const std::optional<loopback::Received> query = server.expect("queryPlayerRequest");
            ASSERT_TRUE(query);
            EXPECT_EQ(query->body<queryPlayerRequest>()->playerid(), c.sender);
        }
    }
}

TEST_F(ChatLinesTest, IncomingTextWithAForbiddenWordIsDroppedWithoutATraceAndSystemLinesShowTheirDocument) {
    ASSERT_NO_FATAL_FAILURE(openChat());
    // The forbidden word drops the line even though the sender is the player, and it must reach
    // neither the queue nor the ticker.
    push(test::textLine(1, kOwnId, "青云试剑", "我们去买冰毒吧"));
    push(test::textLine(1, 20000, "甲", "lsd"));
    msgrecevicechat system;
    system.set_type(1);
    // A system line carries a JSON document instead of content; its text is shown as it stands,
    // without a sender's name or a channel prefix.
    system.set_sys(R"({"s": [{"t": "text", "s": "天降祥瑞", "c": "ffff0000", "f_s": 24}]})");
    push(system);

    EXPECT_THAT(shown(1), ElementsAre("甲 : lsd", "天降祥瑞"));
    // One line only, because the bar is at its normal height here and has no room for a second.
    EXPECT_THAT(ticker(), ElementsAre("天降祥瑞"));
}

} // namespace
