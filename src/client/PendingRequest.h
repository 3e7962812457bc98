#pragma once

// A named request sent without an await that a second tap must not send again: the guard of
// PendingRequest around its send, pending until its answer (an error answer too) or the limit.

#include "client/utils/response/PendingRequest.h"

#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

class clsPendingRequest {
public:
    clsPendingRequest(std::string name, std::string answer);

    // Sends the body unawaited unless the last one is still pending; whether it went out.
    bool send(const google::protobuf::Message& body);
    // The answer arrived (with or without an error).
    void answered() { guard_.end(); }
    bool isPending() const { return guard_.pending(); }
    const std::string& answerName() const { return answer_; }

private:
    std::string name_;
    std::string answer_;
    PendingRequest guard_;
};
