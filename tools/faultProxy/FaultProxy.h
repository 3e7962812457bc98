#pragma once

// A fault proxy for tests (docs/protocol.md, "The fault proxy"): it listens on 127.0.0.1 at a
// port the system picks and, for each client it accepts, connects to the server and forwards
// the frames both ways, injecting the faults of that session's plan. No threads: the test
// drives it with pump(); delays and stalls run on the process clock (host::processTime), so a
// test steps virtual time and never sleeps.

#include "tools/faultProxy/Fault.h"
#include "tools/faultProxy/ProxySession.h"
#include "tools/faultProxy/ProxySocket.h"
#include "tools/faultProxy/SessionReport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace faultProxy {

class FaultProxy {
public:
    // The plan of the session accepted as number `session` (from 0); none: every session is
    // forwarded untouched.
    using PlanSource = std::function<FaultPlan(std::size_t session)>;

    // The server: a numeric IPv4 address and its port.
    FaultProxy(std::string serverAddress, std::uint16_t serverPort, PlanSource plans = {});
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // False when the proxy could not listen.
    bool listening() const { return listener_.isOpen(); }
    // Where clients connect, on 127.0.0.1.
    std::uint16_t port() const { return port_; }

    // Waits at most `wait` on the sockets (0: polls), then accepts clients, finishes
    // connects, reads what has come and writes what is due by now.
    void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(1));
    // Ends every stall that is holding a session.
    void releaseStalls();

    // Sessions in the order they were accepted, ended ones included.
    std::size_t sessionCount() const { return reports_.size(); }
    const SessionReport& session(std::size_t index) const { return reports_.at(index); }
    bool hasOpenSession() const;

private:
    void acceptClients();

    std::string serverAddress_;
    std::uint16_t serverPort_;
    PlanSource plans_;
    std::uint16_t port_ = 0;
    ProxySocket listener_;
    std::deque<SessionReport> reports_; // stable: sessions point into it
    std::vector<std::unique_ptr<ProxySession>> sessions_;
};

} // namespace faultProxy
