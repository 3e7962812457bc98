#pragma once

// A received body decoded under its message name, as the registry's messages decode it
// (ParseFromArray), but cheaper: the message lives in an arena that is emptied when the packet
// is done with, and the required-field check runs only for types that have such fields. A
// typed handler's packet decodes straight into its generated class; the registry still
// decides which names exist and what type each one is.

#include <memory>
#include <string_view>

namespace google::protobuf {
class Arena;
class Message;
} // namespace google::protobuf

class DecodedPacket {
public:
    // wrongType: the prototype is of another type than the registry's of the name.
    enum class Outcome { decoded, noSchema, wrongType, doesNotParse };

    // Decoded into a new message of `prototype`, or without one of the registry's dynamic type
    // of the name. The message stays valid until this is destroyed. A packet decoded while
    // another is alive (a handler dispatching one) gets an arena of its own.
    DecodedPacket(std::string_view name, std::string_view body,
                  const google::protobuf::Message* prototype = nullptr);
    ~DecodedPacket();
    DecodedPacket(const DecodedPacket&) = delete;
    DecodedPacket& operator=(const DecodedPacket&) = delete;

    Outcome outcome() const { return outcome_; }
    // The decoded message; nullptr unless the outcome is `decoded`.
    const google::protobuf::Message* message() const { return message_; }

private:
    std::unique_ptr<google::protobuf::Arena> ownArena_; // unless the shared one was free
    google::protobuf::Arena* arena_;
    Outcome outcome_ = Outcome::noSchema;
    google::protobuf::Message* message_ = nullptr;
};
