/*
 * Turns a numeric address or a host name into socket addresses ready for a connect. The blocking
 * resolver call runs on a detached thread that has one heap-allocated state in common with the
 * lookup object: the thread fills it under a mutex, and take() polls it and moves the result out.
 * Each start makes a fresh state, so the late answer of a dropped lookup lands where no later
 * take() looks.
 */
#include "platform/host/net/NameLookup.h"

#include <arpa/inet.h>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <thread>

namespace host {

// The mutex guards the other fields. The thread and the NameLookup each own a reference, so the
// state lives until both have let go.
struct NameLookup::Shared {
    std::mutex mutex;
    bool done = false;
    std::vector<Endpoint> endpoints;
    std::string why;
};

std::optional<Endpoint> numericEndpoint(std::string_view address, std::uint16_t port) {
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string text(address);
    Endpoint endpoint;
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&endpoint.address);
        inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        endpoint.size = sizeof(sockaddr_in);
        return endpoint;
    }
    if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&endpoint.address);
        inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        endpoint.size = sizeof(sockaddr_in6);
        return endpoint;
    }
    return std::nullopt;
}

std::vector<Endpoint> resolveName(const std::string& name, std::uint16_t port, std::string& why) {
    addrinfo hints{};
    // Both families are asked for; the stream type keeps an address from coming back once per
    // socket type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int error = ::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found);
    std::vector<Endpoint> endpoints;
    if (error != 0) {
        why = "\"" + name + "\" cannot be resolved: " + ::gai_strerror(error);
        return endpoints;
    }
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        // An address larger than the storage is skipped, since the copy would run past its end.
        if (each->ai_addrlen <= sizeof(sockaddr_storage)) {
            Endpoint endpoint;
            std::memcpy(&endpoint.address, each->ai_addr, each->ai_addrlen);
            endpoint.size = each->ai_addrlen;
            endpoints.push_back(endpoint);
        }
    }
    ::freeaddrinfo(found);
    if (endpoints.empty()) {
        why = "\"" + name + "\" has no address";
    }
    return endpoints;
}

void NameLookup::start(std::string name, std::uint16_t port) {
    shared_ = std::make_shared<Shared>();
    // The thread captures the state and its own copies, not this, so the NameLookup may be
    // destroyed while the resolver still runs.
    std::thread([shared = shared_, name = std::move(name), port] {
        std::string why;
        std::vector<Endpoint> endpoints = resolveName(name, port, why);
        // Locked only after the resolver has answered, so take() never waits for a lookup.
        const std::lock_guard lock(shared->mutex);
        shared->endpoints = std::move(endpoints);
        shared->why = std::move(why);
        shared->done = true;
    }).detach();
}

std::optional<std::vector<Endpoint>> NameLookup::take() {
    // Held past the lock, which is the shared state's own.
    const std::shared_ptr<Shared> shared = shared_;
    if (!shared) {
        return std::nullopt;
    }
    std::vector<Endpoint> endpoints;
    {
        const std::lock_guard lock(shared->mutex);
        if (!shared->done) {
            return std::nullopt;
        }
        endpoints = std::move(shared->endpoints);
        why_ = std::move(shared->why);
    }
    shared_.reset();
    return endpoints;
}

} // namespace host
