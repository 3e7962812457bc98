#pragma once

// The packet dispatcher. Handler modules store their handlers in handlerT under the message
// names they handle; spt_OnPacketHandler decodes each received body under its name and hands
// it to that handler. A packet nobody handles, or whose body does not decode, is logged and
// dropped; the connection stays.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

using PacketHandlerFn = std::function<void(const google::protobuf::Message& message)>;

// A handler and what its packets decode into: a new message of `prototype` (the generated
// class a typed handler reads), or without one the registry's dynamic message of the name.
// Shared, so the dispatcher keeps a handler alive through its call without copying it.
struct PacketHandlerEntry {
    std::shared_ptr<const PacketHandlerFn> run;
    const google::protobuf::Message* prototype = nullptr;
};

class clsHandlerTable {
public:
    // False, with a log line, when the name has a handler already (no name is handled twice).
    bool add(const std::string& name, PacketHandlerFn handler,
             const google::protobuf::Message* prototype = nullptr);
    const PacketHandlerEntry* find(std::string_view name) const;
    void remove(std::string_view name);

private:
    std::map<std::string, PacketHandlerEntry, std::less<>> handlers_;
};

extern clsHandlerTable handlerT;

// 0 when a handler ran; -1 for a name without a handler, a name without a schema, a handler
// whose class is not the schema of the name, or a body that does not decode.
int spt_OnPacketHandler(std::string_view name, std::string_view body);
