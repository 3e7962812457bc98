/*
 * Keeps the account name in two plain stores and its password in the credential store under that
 * name. storedAccount() brings the two names into line before it loads the password, and
 * storeAccount() does every name change, including the reset in clearStoredAccount().
 * movePlainPassword() relies on storedAccount() to learn which name a plain password belongs to. A
 * missing credential store costs only the password; names and the guest flag still work.
 */
#include "client/scene/login/StoredAccount.h"

#include "common/localRepository/LocalRepository.h"
#include "platform/bridge/CredentialStore.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"

#include <filesystem>

namespace {

constexpr const char* kName = "name";
constexpr const char* kPassword = "password";

std::string localName() {
    const Value name = g_localRepository.get(kName);
    return name.isText() ? name.asText() : std::string();
}

bridge::CredentialStore* storeOrLog() {
    bridge::CredentialStore* store = host::installedService<bridge::CredentialStore>().get();
    if (store == nullptr) {
        host::logLine("stored account: no credential store, the password is not kept");
    }
    return store;
}

} // namespace

StoredAccount storedAccount() {
    StoredAccount account{localName(), std::nullopt};
    const std::string deviceName = host::userDefault().getStringForKey(kName);
    if (!deviceName.empty() && deviceName != account.name) {
        g_localRepository.set(kName, deviceName);
        account.name = deviceName;
    }
    // Reads without logging, unlike storeOrLog(): with no store the password just stays absent.
    if (bridge::CredentialStore* store = host::installedService<bridge::CredentialStore>().get();
        store != nullptr && !account.name.empty()) {
        account.password = store->load(account.name);
    }
    if (account.name.empty()) {
        account.password.reset();
    }
    return account;
}

void storeAccount(const std::string& name, const std::optional<std::string>& password) {
    // Must be read before the new name is written, or the old name's password could no longer be
    // found and erased.
    const std::string previous = localName();
    g_localRepository.set(kName, name);
    host::userDefault().setStringForKey(kName, name);
    bridge::CredentialStore* store = storeOrLog();
    if (store == nullptr) {
        return;
    }
    // Going from "amy" to "bob" erases the entry of "amy", so one password at most is left by this
    // function's own writes.
    if (!previous.empty() && previous != name) {
        store->erase(previous);
    }
    if (password && !name.empty()) {
        store->store(name, *password);
    } else if (!name.empty()) {
        store->erase(name);
    }
}

void clearStoredAccount() {
    // The empty name makes storeAccount() erase the previous name's password and store nothing
    // new.
    storeAccount("", std::nullopt);
    setGuestAccount(true);
    std::error_code ignored;
    std::filesystem::remove(host::fileUtils().writablePathFor("icon.jpg"), ignored);
}

void movePlainPassword() {
    const Value local = g_localRepository.get(kPassword);
    std::optional<std::string> plain;
    if (local.isText() && !local.asText().empty()) {
        plain = local.asText();
    }
    // Read second so that it overrides the local value. The key is deleted even when its text is
    // empty.
    if (host::userDefault().hasKey(kPassword)) {
        const std::string device = host::userDefault().getStringForKey(kPassword);
        if (!device.empty()) {
            plain = device;
        }
        host::userDefault().deleteValueForKey(kPassword);
    }
    // Clears a value of any type, not just a text that was taken over as the password.
    if (!local.isNil()) {
        g_localRepository.set(kPassword, Value());
    }
    if (!plain) {
        return;
    }
    const StoredAccount account = storedAccount();
    bridge::CredentialStore* store = storeOrLog();
    if (store != nullptr && !account.name.empty()) {
        store->store(account.name, *plain);
    }
}

bool isGuestAccount() {
    const Value temp = g_localRepository.get("isTemp");
    // Only a stored false means a bound account; a value of another type counts as guest.
    return !temp.isBool() || temp.asBool();
}

void setGuestAccount(bool guest) {
    g_localRepository.set("isTemp", guest);
}
