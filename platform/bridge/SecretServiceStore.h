#pragma once

// Keeps secrets in the desktop's secret service (the freedesktop Secret Service over D-Bus,
// through libsecret), in its default collection, so they outlive the process. The calls wait
// for the service's answer; they are made at login, not every frame.

#include "platform/bridge/CredentialStore.h"

namespace bridge {

class SecretServiceStore : public CredentialStore {
public:
    // Absent, with a log line, when no secret service answers on the session bus.
    static std::unique_ptr<SecretServiceStore> connect();
    ~SecretServiceStore() override;

    CredentialBackend backend() const override { return CredentialBackend::SecretService; }
    bool store(std::string_view account, std::string_view secret) override;
    std::optional<std::string> load(std::string_view account) override;
    bool erase(std::string_view account) override;

private:
    SecretServiceStore() = default;
};

} // namespace bridge
