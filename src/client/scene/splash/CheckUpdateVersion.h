#pragma once

// The forced update the login buttons check before they log in: on the game's own channel a
// version file naming a newer application version than this one blocks the login and offers
// the download page (tip 200004).

inline constexpr const char* kOwnChannel = "Dovran";
inline constexpr int kTipNewClientVersion = 200004;

// True when the login must not proceed.
bool checkUpdateVersion();
