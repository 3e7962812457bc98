#pragma once

// Logging out from the settings page: the confirmation asked for on each channel, and the
// logout itself (the stored account emptied, a fresh login scene, then the channel's own
// logout through its SDK).

#include <optional>
#include <string>

// The confirmation tip before logging out on the channel (none: the game's own or a desktop
// build), for a guest or a bound account.
int logoutTip(const std::optional<std::string>& channel, bool guest);

// Empties the stored account (both stores), marks it a guest's, drops "icon.jpg", replaces the
// scenes by a new login scene and then logs out of the channel's SDK.
void setLogout();
