#include "client/PendingRequest.h"

#include "client/SendMsg.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <utility>

clsPendingRequest::clsPendingRequest(std::string name, std::string answer)
    : name_(std::move(name)), answer_(std::move(answer)) {}

bool clsPendingRequest::isPending() const {
    if (pendingSince_ < 0) {
        return false;
    }
    // A clock set back before the send counts as the limit passed.
    const double waited = host::processTime() - pendingSince_;
    return waited >= 0 && waited < kLimitSeconds;
}

bool clsPendingRequest::send(const google::protobuf::Message& body) {
    if (isPending()) {
        host::logLine(name_ + ": not sent again while its " + answer_ + " is pending");
        return false;
    }
    sendMsg(name_, body);
    pendingSince_ = host::processTime();
    return true;
}
