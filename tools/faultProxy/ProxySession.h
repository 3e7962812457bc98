#pragma once

// One client of the proxy and its own connection to the server, with a pipe each way.

#include "tools/faultProxy/FramePipe.h"
#include "tools/faultProxy/ProxySocket.h"
#include "tools/faultProxy/SessionReport.h"

#include <cstdint>
#include <string>
#include <vector>

struct pollfd;

namespace faultProxy {

class ProxySession {
public:
    // The report outlives the session and must not move while it runs.
    ProxySession(ProxySocket client, const std::string& upstreamAddress, std::uint16_t upstreamPort,
                 SessionReport& report);

    // The sockets to wait on and what for.
    void addPollEntries(std::vector<pollfd>& entries, double now) const;
    // Finishes the connect, reads what has come, writes what is due.
    void pump(double now);
    void releaseStalls();
    bool ended() const { return report_.end != SessionEnd::open; }

private:
    void read(ProxySocket& sender, FramePipe& pipe, double now);
    void write(FramePipe& pipe, ProxySocket& receiver, Direction direction, double now);
    void end(SessionEnd why);

    ProxySocket client_;
    ProxySocket server_;
    bool connecting_ = true;
    SessionReport& report_;
    FramePipe toServer_;
    FramePipe toClient_;
};

} // namespace faultProxy
