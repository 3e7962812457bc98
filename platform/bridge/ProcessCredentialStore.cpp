/*
 * Keeps account secrets in a map and overwrites each one with wipe() before it is replaced, erased
 * or destroyed with the store.
 */
#include "platform/bridge/ProcessCredentialStore.h"

#include "platform/bridge/SecretText.h"

namespace bridge {

ProcessCredentialStore::~ProcessCredentialStore() {
    for (auto& [account, secret] : secrets_) {
        wipe(secret);
    }
}

bool ProcessCredentialStore::store(std::string_view account, std::string_view secret) {
    auto& kept = secrets_[std::string(account)];
    // Wiped before the assignment, because a longer secret may move to a new buffer and free the
    // old one with its text intact.
    wipe(kept);
    kept.assign(secret);
    return true;
}

std::optional<std::string> ProcessCredentialStore::load(std::string_view account) {
    auto found = secrets_.find(account);
    if (found == secrets_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool ProcessCredentialStore::erase(std::string_view account) {
    auto found = secrets_.find(account);
    if (found != secrets_.end()) {
        wipe(found->second);
        secrets_.erase(found);
    }
    return true;
}

} // namespace bridge
