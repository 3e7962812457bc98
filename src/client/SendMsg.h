#pragma once

// Sending named requests. The body is encoded under its name and handed to the connection;
// with an awaited name the answer is awaited for 3 s with the busy indicator, and a late
// answer raises the network-error alert (tip 1022), whose OK waits again and resends by the
// rule below and whose Cancel goes back to login.
//
// Resend rule of the alert's OK: a request whose last send failed is sent again at once; one
// that went out is sent again on every third OK. A resend carries the sequence number the
// request first went out with, so the server can drop a copy it has handled.

#include <cstdint>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

// The connection's packet handler: a frame that answers another request than the one its
// name's await waits for (by sequence number) is dropped with a log line; any other goes to
// the dispatcher, with its number for the awaits its handler ends.
int deliverServerFrame(std::string_view name, std::string_view body, std::uint32_t sequence);

// The body must be a message of the type `name`; otherwise nothing is sent (logged). While an
// answer of `awaitName` is awaited already, nothing is sent again (logged).
void sendMsg(const std::string& name, const google::protobuf::Message& body,
             const std::string& awaitName = {});
