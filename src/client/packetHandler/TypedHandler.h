#pragma once

// Handlers written against the generated message classes. The dispatcher decodes bodies
// under the registry's schemas; the typed handler reads the same message as its own class.

#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedMessage.h"
#include "platform/host/core/Log.h"

#include <functional>
#include <google/protobuf/message.h>
#include <string>

// Stores the handler under the name, the message read as `Message` (whose type has that name).
// A message that does not read as one is dropped with a log line.
template <class Message>
bool addTypedHandler(const std::string& name, std::function<void(const Message&)> handler) {
    return handlerT.add(name, [name, handler = std::move(handler)](const google::protobuf::Message& decoded) {
        const std::optional<Message> typed = typedMessage<Message>(decoded);
        if (!typed) {
            host::logLine(name + ": the message does not read as " + Message::descriptor()->full_name() +
                          ", dropped");
            return;
        }
        handler(*typed);
    });
}
