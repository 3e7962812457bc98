#pragma once

// The stored account: the name in the local store ("name") and the user defaults ("name"),
// the password in the credential store only, and the guest flag "isTemp". No function here
// writes the password anywhere else or logs it.

#include <optional>
#include <string>

struct StoredAccount {
    std::string name;
    std::optional<std::string> password;
};

// The name the user defaults hold when not empty and different from the local store's (it
// wins and is written to the local store), else the local store's; the password of that name.
StoredAccount storedAccount();
// Writes the name to both stores and the password to the credential store (an absent
// password erases the stored one).
void storeAccount(const std::string& name, const std::optional<std::string>& password);
// Empty name, no password, guest again; "icon.jpg" goes too. isCompleteAccount of g_User is
// the caller's.
void clearStoredAccount();
// A password found in plain form (the local store's "password", the user defaults'
// "password", the latter winning) moves to the credential store and leaves both plain stores.
void movePlainPassword();

// True while "isTemp" is absent or true.
bool isGuestAccount();
void setGuestAccount(bool guest);
