// Feeds a message name and a body to the packet dispatcher, as the connection hands a received
// frame over: the input is the name, a line feed, then the body (no line feed: all name, no
// body). Every registered message has a handler. A body the dispatcher takes must be one that
// the registry's plain decoding takes too, and decode to the same message, which encodes and
// decodes again to itself and converts to the dynamic record; a body it refuses the registry
// must refuse.

#include "QuietLog.h"
#include "client/packetHandler/PacketHandler.h"
#include "common/base/PbCopy.h"
#include "common/logic/config/RegisterPb.h"

#include <cstddef>
#include <cstdint>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <memory>
#include <string>
#include <string_view>

namespace {

// What the last handler saw: the message's type and its bytes encoded again.
struct Seen {
    const google::protobuf::Descriptor* type = nullptr;
    std::string bytes;
};

Seen& seen() {
    static Seen last;
    return last;
}

// The shipped schemas, and a handler for every message they hold, as the client's handler
// modules cover the names the server sends.
bool setUp() {
    fuzz::quietLog();
    if (!registerPb(filePbLoader(IC_RESOURCE_ROOT))) {
        __builtin_trap();
    }
    for (std::string_view path : kSchemaFiles) {
        std::string file(path.substr(path.rfind('/') + 1));
        file.resize(file.size() - std::string_view(".pb").size());
        const google::protobuf::FileDescriptor* schema = pbRegistry().pool().FindFileByName(file);
        for (int i = 0; schema != nullptr && i < schema->message_type_count(); ++i) {
            handlerT.add(schema->message_type(i)->name(), [](const google::protobuf::Message& message) {
                seen() = {message.GetDescriptor(), message.SerializeAsString()};
            });
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view name = input.substr(0, end);
    const std::string_view body = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

    seen() = {};
    const int handled = spt_OnPacketHandler(name, body);
    const std::unique_ptr<google::protobuf::Message> expected =
        handlerT.find(name) == nullptr ? nullptr : pbRegistry().decode(name, body);
    if ((handled == 0) != (expected != nullptr) || (handled != 0 && handled != -1)) {
        __builtin_trap();
    }
    if (expected == nullptr) {
        return 0;
    }
    if (seen().type != expected->GetDescriptor() || seen().bytes != expected->SerializeAsString()) {
        __builtin_trap();
    }
    const std::unique_ptr<google::protobuf::Message> again = pbRegistry().decode(name, seen().bytes);
    if (again == nullptr || again->SerializeAsString() != seen().bytes) {
        __builtin_trap();
    }
    (void)_pbMessage2Table(Value::list({std::string(name), std::string(body)}));
    return 0;
}
