/*
 * Sends a named request and refuses repeats until the guard is released.
 */
#include "client/PendingRequest.h"

#include "client/SendMsg.h"
#include "platform/host/core/Log.h"

#include <utility>

clsPendingRequest::clsPendingRequest(std::string name, std::string answer)
    : name_(std::move(name)), answer_(std::move(answer)) {}

bool clsPendingRequest::send(const google::protobuf::Message& body) {
    // No await name is passed to sendMsg, so this guard alone holds back a repeat.
    if (!guard_.begin()) {
        host::logLine(name_ + ": not sent again while its " + answer_ + " is pending");
        return false;
    }
    sendMsg(name_, body);
    return true;
}
