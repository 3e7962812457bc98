/*
 * Chooses the credential store at run time: it tries the secret service first and, when connect()
 * gives null, falls back to process memory, so the caller gets a store either way.
 */
#include "platform/bridge/CredentialStore.h"

#include "platform/bridge/ProcessCredentialStore.h"
#include "platform/bridge/SecretServiceStore.h"
#include "platform/host/core/Log.h"

namespace bridge {

std::unique_ptr<CredentialStore> openCredentialStore() {
    if (auto service = SecretServiceStore::connect()) {
        host::logLine("credential store: the desktop's secret service");
        return service;
    }
    host::logLine("credential store: kept for this process only");
    return std::make_unique<ProcessCredentialStore>();
}

} // namespace bridge
