#pragma once

// The login coroutine "login": connect to the stored server (the await "createNet", 5 s), send
// "loginRequest" and wait for the await "loginResponse" (10 s) that the login handler ends.
// A connect that fails, or ends without a connection, drops the connection, shows tip 1020
// and ends the login; so does a login that is not answered in time. A cut between the login
// answer and the player's record is resumed by the connection tick; when the resumed session
// brings no record within kResumedRecordSeconds, the login starts again on a new session.

#include <optional>
#include <string>

struct LoginParams {
    std::optional<std::string> username;
    std::optional<std::string> password;
    // Channel logins.
    std::optional<std::string> tbUserID;
    std::optional<std::string> tbSessionID;
    std::optional<int> nSource;
};

inline constexpr const char* kLoginCoroutine = "login";
inline constexpr double kConnectAwaitSeconds = 5;
inline constexpr double kLoginAwaitSeconds = 10;
// How long a resumed session may take to bring the player's record before the login starts over.
inline constexpr double kResumedRecordSeconds = 3;
inline constexpr int kTipLoginFailed = 1020;

// Starts the login unless one runs; true when this call started it.
bool startLoginWork(LoginParams params);
bool isLoginRunning();
// The password the last login sent; the stored account keeps it when the server does not
// name one.
const std::optional<std::string>& sentLoginPassword();
