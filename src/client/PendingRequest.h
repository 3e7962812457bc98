#pragma once

// A request sent without an await that a second tap must not send again: it stays pending
// from the send until its answer (an error answer too) or until the await's own limit has
// passed on the process clock, so a lost answer never blocks it for good.

#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

class clsPendingRequest {
public:
    // As long as an awaited request waits before its network-error alert.
    static constexpr double kLimitSeconds = 3;

    clsPendingRequest(std::string name, std::string answer);

    // Sends the body unawaited unless the last one is still pending; whether it went out.
    bool send(const google::protobuf::Message& body);
    // The answer arrived (with or without an error).
    void answered() { pendingSince_ = -1; }
    bool isPending() const;
    const std::string& answerName() const { return answer_; }

private:
    std::string name_;
    std::string answer_;
    double pendingSince_ = -1;
};
