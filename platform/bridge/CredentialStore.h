#pragma once

// Where the account password is kept. It never reaches plain storage or the log: the desktop's
// secret service holds it where one runs, otherwise it lives in this process only and the
// player types it again after a restart.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bridge {

enum class CredentialBackend { SecretService, ProcessOnly };

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual CredentialBackend backend() const = 0;
    // False when the secret could not be kept; the previous one, if any, then stays.
    virtual bool store(std::string_view account, std::string_view secret) = 0;
    virtual std::optional<std::string> load(std::string_view account) = 0;
    // True when nothing is kept for the account afterwards.
    virtual bool erase(std::string_view account) = 0;
};

// The secret service when one answers on the session bus, else the process-only store. Logs
// which one it took.
std::unique_ptr<CredentialStore> openCredentialStore();

} // namespace bridge
