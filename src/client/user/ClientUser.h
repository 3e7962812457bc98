#pragma once

// The client's player record g_User. Every login scene replaces it whole with a fresh one
// (resetUser), so each login starts from nothing.

#include "client/user/User.h"

class clsClientUser : public clsUser {};

extern clsClientUser g_User;

// g_User becomes a fresh, empty record.
void resetUser();
