/*
 * Keeps account passwords through libsecret's blocking calls, under one schema whose only
 * attribute is the account. The constructor is private, so a store comes from connect(), which
 * first makes a trial lookup and gives null on an error. Each call begins with a null GError;
 * logFailure reports and frees it, so callers must not free it again.
 */
#include "platform/bridge/SecretServiceStore.h"

#include "platform/bridge/SecretText.h"
#include "platform/host/core/Log.h"

#include <libsecret/secret.h>

namespace bridge {

namespace {

const SecretSchema* accountSchema() {
    // Static, so the one schema outlives every call that gets its address; the entry with a null
    // name ends the attribute list.
    static const SecretSchema schema = {
        "org.immortalclient.Account",
        SECRET_SCHEMA_NONE,
        {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Names what failed and the service's message; never the account's secret.
void logFailure(const char* what, GError* error) {
    host::logLine(std::string("credential store: ") + what + ": " + (error ? error->message : "no answer"));
    // This clears only the local copy of the pointer; the caller's own pointer is no longer valid
    // after logFailure.
    g_clear_error(&error);
}

} // namespace

std::unique_ptr<SecretServiceStore> SecretServiceStore::connect() {
    // A lookup that finds nothing still needs the service to answer.
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(accountSchema(), nullptr, &error, "account", "", nullptr);
    secret_password_free(found);
    if (error) {
        logFailure("no secret service", error);
        return nullptr;
    }
    return std::unique_ptr<SecretServiceStore>(new SecretServiceStore);
}

SecretServiceStore::~SecretServiceStore() {
    secret_service_disconnect();
}

bool SecretServiceStore::store(std::string_view account, std::string_view secret) {
    const std::string name(account);
    // A copy because libsecret needs a terminated string, which a view does not promise, and not
    // const so that it can be wiped.
    std::string password(secret);
    const std::string label = "Game account " + name;
    GError* error = nullptr;
    const bool stored =
        secret_password_store_sync(accountSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   password.c_str(), nullptr, &error, "account", name.c_str(), nullptr);
    // Wiped before the result is looked at, so the copy goes on failure too.
    wipe(password);
    if (!stored) {
        logFailure("cannot keep the password", error);
    }
    return stored;
}

std::optional<std::string> SecretServiceStore::load(std::string_view account) {
    const std::string name(account);
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(accountSchema(), nullptr, &error, "account", name.c_str(), nullptr);
    if (error) {
        logFailure("cannot read the password", error);
    }
    // Null covers both a failed lookup and an account with no password; only the log tells them
    // apart.
    if (!found) {
        return std::nullopt;
    }
    std::string secret(found);
    secret_password_free(found); // wipes its copy
    return secret;
}

bool SecretServiceStore::erase(std::string_view account) {
    const std::string name(account);
    GError* error = nullptr;
    secret_password_clear_sync(accountSchema(), nullptr, &error, "account", name.c_str(), nullptr);
    // The error decides, not the call's result, which is also false when nothing matched; that
    // case counts as erased.
    if (error) {
        logFailure("cannot remove the password", error);
        return false;
    }
    return true;
}

} // namespace bridge
