#pragma once

// The one process-wide slot of a service the app installs at start (and a test swaps for a
// fake): empty until something is installed.

#include <memory>
#include <utility>

namespace host {

template <class Service>
std::shared_ptr<Service>& installedService() {
    static std::shared_ptr<Service> service;
    return service;
}

// Installs the service (nullptr empties the slot) and answers the one it replaces.
template <class Service>
std::shared_ptr<Service> installService(std::shared_ptr<Service> service) {
    std::swap(installedService<Service>(), service);
    return service;
}

} // namespace host
