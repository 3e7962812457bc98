#pragma once

// The bed with the session's ticks running, a real connection to the loopback game server and the
// answer handlers of two awaited requests ("loginAwardRequest", "newYearAwardRequest").

#include "client/packetHandler/TypedMessage.h"
#include "client/units/Alert.h"
#include "client/units/OverlayTipPresenter.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"
#include "tools/gameServer/GameServer.h"

#include <cstdint>
#include <functional>
#include <google/protobuf/message.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

class SessionTest : public ClientTest {
protected:
    explicit SessionTest(loopback::ServerOptions options = {}) : server(std::move(options)) {}

    void SetUp() override;
    void TearDown() override;

    // Polls both ends (the server's pump waits on its sockets) until the condition holds.
    bool until(const std::function<bool()>& condition);
    // A new connection to 127.0.0.1 at the port, connecting; the packet handler is the dispatcher's.
    void startConnection(int port);
    // The same, waited for until connected (the server's port in SetUp).
    void connect(int port);
    // Steps the bed, with the server reading what the client wrote.
    void advance(double seconds);
    // The same with a server heartbeat each second, which keeps the connection under the idle limit.
    void advanceWithHeartbeats(double seconds);

    // A handler that also ends the await of its name; removed at the end of the test.
    void on(const std::string& name, std::function<void(const google::protobuf::Message&)> take);

    // Sends the request of `stem` + "Request" awaiting `stem` + "Response".
    void request(const std::string& stem);
    // The frames of that name the server has received, with their sequence numbers.
    std::vector<std::uint32_t> received(const std::string& name);
    // Tip ids shown so far.
    std::vector<int> tipIds() const;
    bool networkAlertShown() const;
    // Taps the OK of the network-error alert showing.
    void pressOk();
    bool indicatorShown() const;

    LogCapture log;
    loopback::GameServer server;
    std::shared_ptr<TipPresenter> previousPresenter;
    int answers = 0;
    std::vector<std::string> handled;
};

// The registry's message as its generated type.
template <class Typed>
Typed typed(const google::protobuf::Message& message) {
    return typedMessage<Typed>(message).value();
}

} // namespace test
