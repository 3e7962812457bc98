#pragma once

// Reading a received message as its generated class. A typed handler's packets are decoded
// into that class, so the message is one already; an untyped handler gets the registry's
// dynamic message, which only a copy re-read from its bytes can turn into one.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <optional>

// The message itself when it is a T, else nullptr.
template <class T>
const T* generatedMessage(const google::protobuf::Message& message) {
    return dynamic_cast<const T*>(&message);
}

// The message copied as a T: for an untyped handler's dynamic message, re-read from its bytes.
// Nothing when it is a message of another type or its bytes do not read as a T.
template <class T>
std::optional<T> typedMessage(const google::protobuf::Message& message) {
    if (const T* typed = generatedMessage<T>(message)) {
        return *typed;
    }
    if (message.GetDescriptor()->full_name() != T::descriptor()->full_name()) {
        return std::nullopt;
    }
    T typed;
    if (!typed.ParseFromString(message.SerializeAsString())) {
        return std::nullopt;
    }
    return typed;
}
