#pragma once

// Handlers receive messages decoded under the schema registry; a handler that reads a
// generated message class takes its copy through this.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <optional>

// The message as a T: the same object's copy when it is one, else re-read from its bytes.
// Nothing when it is a message of another type or its bytes do not read as a T.
template <class T>
std::optional<T> typedMessage(const google::protobuf::Message& message) {
    if (const auto* typed = dynamic_cast<const T*>(&message)) {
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
