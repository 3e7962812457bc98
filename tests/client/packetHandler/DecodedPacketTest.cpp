/*
 * Checks DecodedPacket against the registry's own decoder and then through packet dispatch. A
 * table of bodies, many cut off or malformed, is decoded both ways, and the outcome, the bytes and
 * the message class must agree. The registry is shared by the suite and filled once before the
 * first test. The second test dispatches packets from inside a handler to show that the outer
 * message survives.
 */
#include "client/packetHandler/DecodedPacket.h"

#include "client/packetHandler/PacketHandler.h"
#include "common/logic/config/RegisterPb.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.pb.h>

namespace pb = google::protobuf;

namespace {

// Made-up schemas the shipped ones lack: a required field one level down, and a type that
// holds itself.
std::string madeUpSchemas() {
    // The schemas are built as descriptors in memory and serialised, because the registry takes a
    // file's descriptor set as bytes.
    pb::FileDescriptorProto file;
    file.set_name("madeUp.proto");
    // A null message type makes an int32 field; otherwise the field holds a message of the named
    // type.
    const auto field = [](pb::DescriptorProto& type, const char* name, int number,
                          pb::FieldDescriptorProto::Label label, const char* messageType) {
        pb::FieldDescriptorProto& f = *type.add_field();
        f.set_name(name);
        f.set_number(number);
        f.set_label(label);
        if (messageType != nullptr) {
            f.set_type(pb::FieldDescriptorProto::TYPE_MESSAGE);
            f.set_type_name(messageType);
        } else {
            f.set_type(pb::FieldDescriptorProto::TYPE_INT32);
        }
    };
    pb::DescriptorProto& inner = *file.add_message_type();
    inner.set_name("madeUpInner");
    field(inner, "id", 1, pb::FieldDescriptorProto::LABEL_REQUIRED, nullptr);
    pb::DescriptorProto& outer = *file.add_message_type();
    outer.set_name("madeUpOuter");
    // The leading dot marks a fully qualified name, which is resolved from the root; the file
    // declares no package.
    field(outer, "inner", 1, pb::FieldDescriptorProto::LABEL_OPTIONAL, ".madeUpInner");
    pb::DescriptorProto& tree = *file.add_message_type();
    tree.set_name("madeUpTree");
    field(tree, "child", 1, pb::FieldDescriptorProto::LABEL_OPTIONAL, ".madeUpTree");
    field(tree, "value", 2, pb::FieldDescriptorProto::LABEL_OPTIONAL, nullptr);
    pb::FileDescriptorSet set;
    *set.add_file() = file;
    return set.SerializeAsString();
}

class DecodedPacketTest : public testing::Test {
protected:
    // Registration happens once for the suite, and the made-up schemas are added next to the
    // shipped ones.
    static void SetUpTestSuite() {
        ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
        ASSERT_TRUE(pbRegistry().registerFile("madeUp.proto.pb", madeUpSchemas()));
    }
};

TEST_F(DecodedPacketTest, DecodesExactlyWhatTheRegistryDecodes) {
    struct Case {
        const char* name;
        std::string body;
    };
    using namespace std::string_literals;
    // A tag byte is the field number times eight plus the wire type, so 08 is field 1 as a varint,
    // and 96 01 is 22 + 128 = 150. Bodies with a zero byte need the s suffix, as a plain literal
    // would end there. "abc" is a literal of its own because its letters would otherwise be read
    // as part of the hex escape.
    const std::vector<Case> cases = {
        {"heartbeat", ""},
        {"heartbeat", "\x08\x96\x01"},
        {"heartbeat", "\x08"},             // a number cut off
        {"heartbeat", "\x08\x96"},         // within its varint
        {"heartbeat", "\x0c"},             // an end-group tag where the message should end
        {"heartbeat", "\x08\x01\x0c"},     // the same after a field
        {"heartbeat", "\x0b\x08\x01"},     // a group never closed
        {"heartbeat", "\x0b\x08\x01\x0c"}, // an unknown group, closed
        {"heartbeat", "\x12\x03"
                      "abc"}, // an unknown field, kept
        {"heartbeat", "\x12\x05"
                      "abc"},                     // a length past the end
        {"heartbeat", "\x00"s},                   // field number 0
        {"asynInfo", "\x0a\x03\x58\xb0\x09"},     // playerinfo.gold
        {"asynInfo", "\x0a\x03\x58\xb0"},         // the same, cut inside the sub-message
        {"asynInfo", "\x1a\x04\x0a\x02\x08\x07"}, // iteminfo, one item
        {"asynInfo", "\x0a\x02\x0c\x00"s},        // an end-group inside a sub-message
        {"madeUpOuter", "\x0a\x00"s},             // the inner without its required id
        {"madeUpOuter", "\x0a\x02\x08\x05"},
        {"madeUpOuter", ""},
        {"madeUpTree", "\x0a\x04\x0a\x02\x10\x01"}, // nested twice
    };
    for (const Case& c : cases) {
        // The registry's result is the reference; it is null where the body does not decode.
        const std::unique_ptr<pb::Message> expected = pbRegistry().decode(c.name, c.body);
        // Decoded as the registry's dynamic message, and as the generated class where one is
        // linked in (the made-up schemas have none).
        std::vector<const pb::Message*> prototypes = {nullptr};
        // The lookup returns null for a type with no generated class, and then only the null
        // prototype is tried, which selects the registry's dynamic message.
        if (const pb::Descriptor* generated =
                pb::DescriptorPool::generated_pool()->FindMessageTypeByName(c.name)) {
            prototypes.push_back(pb::MessageFactory::generated_factory()->GetPrototype(generated));
        }
        for (const pb::Message* prototype : prototypes) {
            const DecodedPacket packet(c.name, c.body, prototype);
            // This has to be fatal: the lines below dereference both messages once the reference
            // exists.
            ASSERT_EQ(packet.outcome() == DecodedPacket::Outcome::decoded, expected != nullptr)
                << c.name << " " << testing::PrintToString(c.body) << (prototype ? " generated" : "");
            if (expected != nullptr) {
                // The messages may be of different classes, so they are compared by their bytes,
                // which also include the unknown fields that were kept.
                EXPECT_EQ(packet.message()->SerializeAsString(), expected->SerializeAsString()) << c.name;
                EXPECT_EQ(packet.message()->GetDescriptor(),
                          prototype ? prototype->GetDescriptor() : expected->GetDescriptor());
            } else {
                EXPECT_EQ(packet.outcome(), DecodedPacket::Outcome::doesNotParse) << c.name;
                EXPECT_EQ(packet.message(), nullptr);
            }
        }
    }
    // A name without a schema has an outcome of its own, apart from a body that does not parse.
    EXPECT_EQ(DecodedPacket("noSuchMessage", "").outcome(), DecodedPacket::Outcome::noSchema);
}

TEST_F(DecodedPacketTest, APacketDispatchedInsideAHandlerLeavesTheOuterMessageAsItWas) {
    std::vector<std::int64_t> seen;
    int depth = 0;
    handlerT.add("heartbeat", [&](const pb::Message& message) {
        const pb::FieldDescriptor* timestamp = message.GetDescriptor()->FindFieldByName("timestamp");
        // Only the first call sends more packets; the counter is raised before the nested calls
        // begin, so these do not nest further.
        if (depth++ == 0) {
            EXPECT_EQ(spt_OnPacketHandler("heartbeat", "\x08\x02"), 0);
            EXPECT_EQ(spt_OnPacketHandler("heartbeat", "\x08\x03"), 0);
        }
        // The outer value is read after both nested packets are done. The order is therefore 2, 3,
        // 1, and had they reused the outer message, 3 would appear in place of 1.
        seen.push_back(message.GetReflection()->GetInt64(message, timestamp));
    });
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", "\x08\x01"), 0);
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", "\x08\x04"), 0);
    // The handler refers to locals of this test, so it must not stay registered after they are
    // gone.
    handlerT.remove("heartbeat");
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 3, 1, 4}));
}

} // namespace
