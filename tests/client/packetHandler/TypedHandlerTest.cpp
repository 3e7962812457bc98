// Typed handlers: their packets decode straight into the generated class, which the handler
// reads without a copy, and the registry still decides which names exist and of what type.

#include "client/packetHandler/TypedHandler.h"

#include "client/packetHandler/DecodedPacket.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedMessage.h"
#include "common/logic/config/RegisterPb.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <heartbeat.pb.h>
#include <playerinfo.pb.h>

namespace {

class TypedHandlerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT))); }

    // A new capture for each test, so one test's messages cannot satisfy another's check.
    test::LogCapture log;
};

TEST_F(TypedHandlerTest, TheHandlerReadsTheDecodedMessageItself) {
    const DecodedPacket packet("heartbeat", "\x08\x07", &heartbeat::default_instance());
    ASSERT_EQ(packet.outcome(), DecodedPacket::Outcome::decoded);
    // Equal addresses show that the typed view is the decoded object itself. Asking for a
    // different generated class gives null and no conversion.
    EXPECT_EQ(generatedMessage<heartbeat>(*packet.message()), packet.message());
    EXPECT_EQ(generatedMessage<asynInfo>(*packet.message()), nullptr);

    std::vector<std::int64_t> timestamps;
    addTypedHandler<heartbeat>("heartbeat", [&](const heartbeat& message) {
        // A copy made on the stack or the heap would have no arena, so a non-null one points to
        // the message the packet decoded.
        EXPECT_NE(message.GetArena(), nullptr) << "the packet's own message, not a copy";
        timestamps.push_back(message.timestamp());
    });
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", "\x08\x05"), 0);
    handlerT.remove("heartbeat");
    EXPECT_EQ(timestamps, std::vector<std::int64_t>{5});
}

TEST_F(TypedHandlerTest, AHandlerThatReplacesItselfFinishesItsCall) {
    std::vector<std::string> seen;
    // The text is too long to be stored inside the string object. If the closure were destroyed
    // while running, its heap memory would already be freed when the last line of the handler
    // reads it.
    const std::string first = "the first handler, whose text outlives the small-string buffer";
    addTypedHandler<heartbeat>("heartbeat", [&seen, first](const heartbeat&) {
        // Removes the handler that is currently running. The call under way still finishes with
        // its own captures, and only the next packet reaches the replacement.
        handlerT.remove("heartbeat");
        addTypedHandler<heartbeat>("heartbeat", [&seen](const heartbeat&) { seen.emplace_back("second"); });
        seen.push_back(first);
    });
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", ""), 0);
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", ""), 0);
    handlerT.remove("heartbeat");
    EXPECT_EQ(seen, (std::vector<std::string>{first, "second"}));
}

TEST_F(TypedHandlerTest, PacketsTheHandlerCannotTakeAreRefusedWithTheirReason) {
    int ran = 0;
    const auto readingHeartbeat = [&ran](const std::string& name) {
        addTypedHandler<heartbeat>(name, [&ran](const heartbeat&) { ++ran; });
    };
    const auto readingPlayerPush = [&ran](const std::string& name) {
        addTypedHandler<asynInfo>(name, [&ran](const asynInfo&) { ++ran; });
    };
    struct Case {
        const char* name;
        const char* body;
        std::function<void(const std::string&)> addHandler;
        const char* logged;
    };
    // The empty body in the first case parses as either type, so the type mismatch is the only
    // reason to refuse it. In the last case the single byte 08 is a tag whose number is missing.
    const Case cases[] = {
        {"heartbeat", "", readingPlayerPush,
         "消息包heartbeatdecode发生错误: the handler reads asynInfo, not the schema of that name"},
        {"noSuchPush", "", readingHeartbeat, "消息包noSuchPushdecode发生错误: no schema of that name"},
        {"heartbeat", "\x08", readingHeartbeat,
         "消息包heartbeatdecode发生错误: the body does not parse (1 bytes)"},
    };
    for (const Case& c : cases) {
        c.addHandler(c.name);
        EXPECT_EQ(spt_OnPacketHandler(c.name, c.body), -1) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // The name "heartbeat" comes up twice with different handlers, so each case starts with
        // none registered.
        handlerT.remove(c.name);
    }
    // The refusals happen before a handler is called, so the shared counter stays at 0.
    EXPECT_EQ(ran, 0);
}

} // namespace
