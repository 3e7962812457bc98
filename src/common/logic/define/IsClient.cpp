#include "common/logic/define/IsClient.h"

// The server never sets it, so false is the server's value.
bool g_isClient = false;
