#pragma once

// Sending named requests. The body is encoded under its name and handed to the connection;
// with an awaited name the answer is awaited for 3 s with the busy indicator, and a late
// answer raises the network-error alert (tip 1022), whose OK waits again and resends by the
// rule below and whose Cancel goes back to login.
//
// Resend rule of the alert's OK: a request whose last send failed is sent again at once; one
// that went out is sent again on every third OK. A resend carries the sequence number the
// request first went out with, so the server can drop a copy it has handled.

#include <string>

namespace google::protobuf {
class Message;
}

// The body must be a message of the type `name`; otherwise nothing is sent (logged). While an
// answer of `awaitName` is awaited already, nothing is sent again (logged).
void sendMsg(const std::string& name, const google::protobuf::Message& body,
             const std::string& awaitName = {});
