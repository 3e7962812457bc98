#pragma once

// Logins through a distribution channel's SDK. The SDK's login hands over what it has (a
// token, a session id, a user id); the game server checks a token or session itself, so the
// client sends it on ("tbSessionID") rather than an id it looked up with the token. The
// own channels ("appstore", "Dovran") log in with an account instead.

#include "client/scene/login/LoginWork.h"

#include <optional>
#include <string>

// g_appChannel is present and is neither "appstore" nor "Dovran".
bool isThirdpartyPlatform();

// Runs the channel's SDK login; its answer starts the login (startLoginWork) with the
// channel's identity, or shows why it cannot (tip 101 or 104).
void thirdpartyLogin();

// What a finished SDK login sends: the channel's fields of loginRequest with empty name and
// password; none (after its tip) when the channel's identity is missing.
std::optional<LoginParams> channelLoginParams(const std::string& channel,
                                              const std::optional<std::string>& handedOver);

// After 0.01 s: clears the stored account, guest again, and back to login.
void switchAccount();
