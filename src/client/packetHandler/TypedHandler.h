#pragma once

// Handlers written against the generated message classes. The dispatcher decodes bodies
// under the registry's schemas; the typed handler reads the same bytes as its own class.

#include "client/packetHandler/PacketHandler.h"

#include <functional>
#include <google/protobuf/message.h>
#include <string>

// Stores the handler under the name, the message read as `Message` (whose type has that name).
template <class Message>
bool addTypedHandler(const std::string& name, std::function<void(const Message&)> handler) {
    return handlerT.add(name, [handler = std::move(handler)](const google::protobuf::Message& decoded) {
        Message typed;
        typed.ParseFromString(decoded.SerializeAsString());
        handler(typed);
    });
}
