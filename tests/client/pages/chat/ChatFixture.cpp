/*
 * Runs the chat against a loopback server: a test logs in, opens the panel through the hub's
 * button, pushes server lines or touches widgets, then reads back which chat requests arrived.
 * openChat must come first, since the helpers that look into the panel go through g_chatList.
 * sentChat keeps a cursor into the server's frames, so successive calls see separate stretches of
 * the traffic.
 */
#include "ChatFixture.h"

#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "tools/gameServer/SaveFile.h"

#include <set>

namespace test {

namespace {

// A sample save that cannot be loaded gives way to a default one. The level is written to each
// hero, while vip goes to the player record and is dropped when the save has none.
loopback::ServerOptions chatServer(int level, int vip) {
    loopback::ServerOptions options;
    options.save = loopback::loadSave(LOOPBACK_SAMPLE_SAVE).value_or(loopback::PlayerSave{});
    if (options.save.playerinfo) {
        options.save.playerinfo->set_vip(vip);
    }
    for (HeroMsg& hero : options.save.heroes) {
        hero.set_level(level);
    }
    return options;
}

} // namespace

ChatTest::ChatTest(int level, int vip) : LoginTest(chatServer(level, vip)) {}

void ChatTest::SetUp() {
    LoginTest::SetUp();
    voice::installVoiceDevice(voices);
}

void ChatTest::TearDown() {
    // The panel and the device are globals, so both are let go before the login bed comes down;
    // otherwise lines of one test would reach the next.
    voice::installVoiceDevice(nullptr);
    g_chatList.reset();
    LoginTest::TearDown();
}

void ChatTest::openChat() {
    showLogin();
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("player01", "pw-1"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1.5);
    ASSERT_TRUE(bed.tap("pnl_root/pnl_liaotian/btn_liaotian")) << bed.missing();
    bed.advance(0.5);
    ASSERT_EQ(g_chatList->parent(), bed.scene());
    // Moves the cursor past the login traffic, so a test's first sentChat lists its own requests
    // alone.
    sentChat();
}

std::vector<std::string> ChatTest::sentChat() {
    static const std::set<std::string> kChat = {"msgsendchat", "msgvoiceBegin", "msgvoiceContent",
                                                "msgvoiceEnd", "requestVoice",  "queryPlayerRequest"};
    std::vector<std::string> names;
    const std::vector<host::Frame>& frames = server.frames();
    // The cursor also passes frames of other names, so no frame is looked at twice.
    for (; seenFrames_ < frames.size(); ++seenFrames_) {
        if (kChat.contains(frames[seenFrames_].name)) {
            names.push_back(frames[seenFrames_].name);
        }
    }
    return names;
}

void ChatTest::pushFrame(const std::string& name, const google::protobuf::Message& body) {
    ASSERT_TRUE(server.send(name, body));
    pump();
}

void ChatTest::push(const msgrecevicechat& line) {
    pushFrame("msgrecevicechat", line);
}

void ChatTest::pump() {
    for (int i = 0; i < 5; ++i) {
        server.pump();
        bed.advance(ClientBed::kFrameSeconds);
    }
}

void ChatTest::touch(engine::Node& node, bool releaseInside) {
    // Holds the node through both touches, as a handler may detach it from its parent.
    engine::NodePtr keep = node.shared_from_this();
    const engine::Size size = node.contentSize();
    const engine::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher& touches = engine::director().touch();
    touches.touchBegan(at);
    touches.touchEnded(releaseInside ? at : engine::Vec2{at.x + 2000, at.y + 2000});
}

engine::Node* ChatTest::panel(const WidgetPath& path) const {
    return getwidget(g_chatList->root(), path);
}

std::string ChatTest::shownText(const clsChatText& line) {
    std::string shown;
    for (const ui::RichElement& element : line.elements()) {
        // A picture stands as its path in brackets, so text and images can be compared as one
        // string.
        shown += element.kind == ui::RichElement::Kind::Text ? element.text : "[" + element.imagePath + "]";
    }
    return shown;
}

msgrecevicechat textLine(int channel, std::int64_t sender, const std::string& name,
                         const std::string& content) {
    msgrecevicechat line;
    line.set_type(channel);
    line.set_senderid(sender);
    line.set_sendername(name);
    line.set_content(content);
    return line;
}

msgrecevicechat voiceLine(std::int64_t sender, const std::string& id, int seconds) {
    msgrecevicechat line;
    line.set_type(1);
    line.set_senderid(sender);
    line.set_sendername("云游客");
    line.set_voiceid(id);
    line.set_voicelen(seconds);
    return line;
}

} // namespace test
