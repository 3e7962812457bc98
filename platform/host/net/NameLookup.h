#pragma once

// Where a TCP client connects: a numeric address at once, a host name through the system's
// resolver (/etc/hosts, DNS) on a thread of its own, so the engine's thread never waits on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

namespace host {

struct Endpoint {
    sockaddr_storage address{};
    socklen_t size = 0;
};

// The endpoint of a numeric IPv4 or IPv6 address; nothing for any other text.
std::optional<Endpoint> numericEndpoint(std::string_view address, std::uint16_t port);

// The endpoints of a host name, in the resolver's order, waiting for it; empty with the reason
// when the name cannot be resolved.
std::vector<Endpoint> resolveName(const std::string& name, std::uint16_t port, std::string& why);

// One lookup of resolveName away from the caller's thread. Dropping it (or starting another)
// forgets the lookup; its thread ends on its own.
class NameLookup {
public:
    void start(std::string name, std::uint16_t port);
    // Nothing while the lookup runs (or none was started); then its endpoints, once.
    std::optional<std::vector<Endpoint>> take();
    void cancel() { shared_.reset(); }
    bool running() const { return shared_ != nullptr; }
    // Why the last lookup taken gave no endpoint.
    const std::string& why() const { return why_; }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::string why_;
};

} // namespace host
