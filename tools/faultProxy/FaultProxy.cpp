/*
 * Drives the listener and the sessions from one pump() call: poll, accept, pump each session, then
 * drop those that have ended. Reports are kept apart from the sessions, so a test can still read
 * the result of a session already erased. Nothing moves between calls, so the caller has to keep
 * pumping.
 */
#include "tools/faultProxy/FaultProxy.h"

#include "platform/host/core/Clock.h"

#include <algorithm>
#include <poll.h>

namespace faultProxy {

// port_ must stay declared before listener_: its initializer sets 0 first, then listenOnLoopback()
// writes the real port.
FaultProxy::FaultProxy(std::string serverAddress, std::uint16_t serverPort, PlanSource plans)
    : serverAddress_(std::move(serverAddress)), serverPort_(serverPort), plans_(std::move(plans)),
      listener_(ProxySocket::listenOnLoopback(port_)) {}

FaultProxy::~FaultProxy() = default;

void FaultProxy::pump(std::chrono::milliseconds wait) {
    const double before = host::processTime();
    std::vector<pollfd> entries;
    if (listener_.isOpen()) {
        entries.push_back({listener_.fd(), POLLIN, 0});
    }
    for (const auto& session : sessions_) {
        session->addPollEntries(entries, before);
    }
    ::poll(entries.data(), entries.size(), static_cast<int>(wait.count()));

    // Read again after the wait, so pieces that fell due during it go out in this call.
    const double now = host::processTime();
    acceptClients();
    for (const auto& session : sessions_) {
        session->pump(now);
    }
    std::erase_if(sessions_, [](const auto& session) { return session->ended(); });
}

void FaultProxy::releaseStalls() {
    for (const auto& session : sessions_) {
        session->releaseStalls();
    }
}

bool FaultProxy::hasOpenSession() const {
    return !sessions_.empty();
}

void FaultProxy::acceptClients() {
    if (!listener_.isOpen()) {
        return;
    }
    for (ProxySocket client = listener_.accept(); client.isOpen(); client = listener_.accept()) {
        SessionReport& report = reports_.emplace_back();
        if (plans_) {
            report.plan = plans_(reports_.size() - 1);
        }
        sessions_.push_back(
            std::make_unique<ProxySession>(std::move(client), serverAddress_, serverPort_, report));
    }
}

} // namespace faultProxy
