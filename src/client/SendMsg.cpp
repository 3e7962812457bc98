/*
 * Encodes a request, sends it over the current connection and, when an await name is given, keeps
 * it so that it can be sent again. An unanswered await leads to the alert, its OK to
 * confirmNetworkError, and that back to awaitAnswer, in a cycle sharing one AwaitedRequest.
 * Incoming frames pass through deliverServerFrame, which checks them against the awaits before
 * dispatching.
 */
#include "client/SendMsg.h"

#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/host/core/Log.h"

#include <cstdint>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <memory>

namespace {

// A request sent with an await: what its alert's OK needs to send it again.
struct AwaitedRequest {
    std::string name;
    std::string bytes;
    std::string awaitName;
    // The connection and number it first went out with (0: it never took one).
    std::weak_ptr<host::GameConnection> connection;
    std::uint32_t sequence = 0;
    // True while the last send did not go through; the next OK then sends at once.
    bool failed = false;
    // Starts at 1 so that the third OK meets the limit: the first two raise it to 2 and 3.
    int confirmations = 1;
};

constexpr int kResendEveryConfirmation = 3;

// Through the current connection: the number it went with on that connection, else a new one.
bool transmit(AwaitedRequest& request) {
    const std::shared_ptr<host::GameConnection> connection = net;
    if (!connection) {
        host::logLine("sendMsg: no connection, " + request.name + " not sent");
        return false;
    }
    // On another connection object the old number is not used; the request is sent as new and
    // takes a number there.
    if (request.sequence != 0 && request.connection.lock() == connection) {
        return connection->resendMessage(request.sequence, request.name, request.bytes.data(),
                                         request.bytes.size());
    }
    // Compared afterwards, because a send may take a number and still report failure; the number
    // is then kept for the resend.
    const std::uint32_t before = connection->lastSequence();
    const bool sent = connection->sendMessage(request.name, request.bytes.data(), request.bytes.size());
    if (connection->lastSequence() != before) {
        request.connection = connection;
        request.sequence = connection->lastSequence();
    }
    return sent;
}

void awaitAnswer(const std::shared_ptr<AwaitedRequest>& request);

// When the third OK resends a request that had gone out, the count restarts at 1 and three more
// are needed. A resend that does not go through keeps failed set, so the next OK tries again.
void confirmNetworkError(const std::shared_ptr<AwaitedRequest>& request) {
    if (request->confirmations >= kResendEveryConfirmation) {
        request->failed = true;
        request->confirmations = 0;
    }
    if (request->failed) {
        if (transmit(*request)) {
            request->failed = false;
        } else {
            request->confirmations = 0;
        }
    }
    ++request->confirmations;
    // Waits again even when nothing was sent, so the alert comes back after the limit.
    awaitAnswer(request);
}

void showNetworkError(const std::shared_ptr<AwaitedRequest>& request) {
    const auto confirm = [request] {
        confirmNetworkError(request);
    };
    showTips(kTipNetworkError, confirm, [] { returnToLogin(); });
    g_eventResponse.networkAlertShown(request->awaitName, confirm);
}

void awaitAnswer(const std::shared_ptr<AwaitedRequest>& request) {
    g_eventResponse.add(request->awaitName, nullptr, kAwaitSeconds, [request] { showNetworkError(request); });
    g_eventResponse.setRequestSequence(request->awaitName, request->sequence);
}

void sendBytes(const std::string& name, const std::string& bytes, const std::string& awaitName);

// No connection: OK tries once more without an await, Cancel goes back to login.
void showNoConnection(const std::string& name, const std::string& bytes) {
    // If there is still no connection, sendBytes raises this alert again.
    const auto retry = [name, bytes] {
        sendBytes(name, bytes, {});
    };
    showTips(kTipNetworkError, retry, [] { returnToLogin(); });
    g_eventResponse.networkAlertShown({}, retry);
}

void sendBytes(const std::string& name, const std::string& bytes, const std::string& awaitName) {
    // Without a connection no await is registered, so a later send under the same await name is
    // not held back.
    if (!net) {
        showNoConnection(name, bytes);
        return;
    }
    auto request = std::make_shared<AwaitedRequest>();
    request->name = name;
    request->bytes = bytes;
    request->awaitName = awaitName;
    request->failed = !transmit(*request);
    if (!awaitName.empty()) {
        awaitAnswer(request);
    }
}

} // namespace

int deliverServerFrame(std::string_view name, std::string_view body, std::uint32_t sequence) {
    if (!g_eventResponse.takesAnswer(name, sequence)) {
        host::logLine("sendMsg: " + std::string(name) + " under " + std::to_string(sequence) +
                      " answers no request awaited now, dropped");
        return -1;
    }
    // Held in a local so that it covers the whole handler call.
    const clsEventResponse::Answering answering(g_eventResponse, sequence);
    return spt_OnPacketHandler(name, body);
}

void sendMsg(const std::string& name, const google::protobuf::Message& body, const std::string& awaitName) {
    if (body.GetDescriptor()->full_name() != name) {
        host::logLine("sendMsg: the body of " + name + " is a " + body.GetDescriptor()->full_name() +
                      ", not sent");
        return;
    }
    if (!awaitName.empty() && g_eventResponse.isPending(awaitName)) {
        host::logLine("sendMsg: " + awaitName + " is awaited already, " + name + " not sent again");
        return;
    }
    std::string bytes;
    if (!body.SerializeToString(&bytes)) {
        host::logLine("sendMsg: " + name + " does not encode (a required field is missing), not sent");
        return;
    }
    sendBytes(name, bytes, awaitName);
}
