#pragma once

// The chat on the login bed: logged in to the hub against the loopback game server, whose
// save makes the player a given level and VIP, the chat module registered (the one panel and
// its push handlers) and a recording voice device installed.

#include "LoginFixture.h"
#include "client/pages/chat/ChatList.h"
#include "client/utils/WidgetPath.h"
#include "platform/voice/RecordingVoiceDevice.h"

#include <string>
#include <vector>

#include <chat.pb.h>

namespace test {

class ChatTest : public LoginTest {
protected:
    static constexpr std::int64_t kOwnId = 10001;

    explicit ChatTest(int level = 20, int vip = 1);

    void SetUp() override;
    void TearDown() override;

    // Logged in, on the hub, and the panel shown by the hub's chat button.
    void openChat();
    // The names of the chat requests the server received since the last call, in order.
    std::vector<std::string> sentChat();
    // A line the server pushes and the client takes.
    void push(const msgrecevicechat& line);
    void pushFrame(const std::string& name, const google::protobuf::Message& body);
    // Steps the bed and the server a little.
    void pump();
    // A touch down on the node and up where given (on it: ended; elsewhere: cancelled).
    void touch(engine::Node& node, bool releaseInside);
    engine::Node* panel(const WidgetPath& path) const;
    // The texts shown by the line's elements, joined.
    static std::string shownText(const clsChatText& line);

    std::shared_ptr<voice::RecordingVoiceDevice> voices = std::make_shared<voice::RecordingVoiceDevice>();

private:
    std::size_t seenFrames_ = 0;
};

msgrecevicechat textLine(int channel, std::int64_t sender, const std::string& name,
                         const std::string& content);
msgrecevicechat voiceLine(std::int64_t sender, const std::string& id, int seconds);

} // namespace test
