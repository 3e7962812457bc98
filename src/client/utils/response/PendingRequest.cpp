/*
 * Blocks a repeated request until end is called or the deadline is reached; an expired request
 * needs no end before the next begin.
 */
#include "client/utils/response/PendingRequest.h"

#include "platform/host/core/Clock.h"

bool PendingRequest::begin(double seconds) {
    if (pending()) {
        return false;
    }
    pending_ = true;
    deadline_ = host::processTime() + seconds;
    return true;
}

bool PendingRequest::pending() const {
    return pending_ && host::processTime() < deadline_;
}
