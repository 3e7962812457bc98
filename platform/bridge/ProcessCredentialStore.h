#pragma once

// Keeps secrets in memory for the life of the store: nothing written, nothing logged.

#include "platform/bridge/CredentialStore.h"

#include <map>

namespace bridge {

class ProcessCredentialStore : public CredentialStore {
public:
    ProcessCredentialStore() = default;
    ~ProcessCredentialStore() override;
    ProcessCredentialStore(const ProcessCredentialStore&) = delete;
    ProcessCredentialStore& operator=(const ProcessCredentialStore&) = delete;

    CredentialBackend backend() const override { return CredentialBackend::ProcessOnly; }
    bool store(std::string_view account, std::string_view secret) override;
    std::optional<std::string> load(std::string_view account) override;
    bool erase(std::string_view account) override;

private:
    std::map<std::string, std::string, std::less<>> secrets_;
};

} // namespace bridge
