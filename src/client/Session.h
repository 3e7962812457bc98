#pragma once

// The login state of the process: the one connection to the game server and the flags that
// decide whether it is repaired and whether client-side pre-checks apply.

#include "platform/host/net/GameConnection.h"

#include <memory>

// The connection, or null: made by the login flow, dropped on a failed connect, a login
// time-out, a set-up error and the way back to login.
extern std::shared_ptr<host::GameConnection> net;
// True from a successful login until a login scene is built; reconnects happen only then.
extern bool g_isLogined;
// The server decides every request; nothing changes this.
extern bool isServerControl;

// Pages wrap their client-side pre-checks in this: false while the server is in control
// (always), so no such check keeps a request from the server; otherwise the condition.
bool checkSendMsgCondition(bool condition = true);
