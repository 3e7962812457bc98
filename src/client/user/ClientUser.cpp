/*
 * Defines the one global player record and replaces its contents on reset.
 */
#include "client/user/ClientUser.h"

clsClientUser g_User;

void resetUser() {
    // Pointers into the old record's contents must not be used after this.
    g_User = clsClientUser();
}
