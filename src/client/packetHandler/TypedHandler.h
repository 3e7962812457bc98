#pragma once

// Handlers written against the generated message classes. The dispatcher decodes their
// packets straight into the class (checked against the registry's type of the name), and the
// handler reads that very message.

#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedMessage.h"
#include "platform/host/core/Log.h"

#include <functional>
#include <google/protobuf/message.h>
#include <string>

// Stores the handler under the name, its packets decoded as `Message` (whose type has that
// name). A message that is no `Message`, handed to the stored function by other code than the
// dispatcher, is dropped with a log line.
template <class Message>
bool addTypedHandler(const std::string& name, std::function<void(const Message&)> handler) {
    return handlerT.add(
        name,
        [name, handler = std::move(handler)](const google::protobuf::Message& decoded) {
            const Message* typed = generatedMessage<Message>(decoded);
            if (typed == nullptr) {
                host::logLine(name + ": the message is no " + Message::descriptor()->full_name() +
                              ", dropped");
                return;
            }
            handler(*typed);
        },
        &Message::default_instance());
}
