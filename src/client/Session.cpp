/*
 * Defines the shared session state; while isServerControl is true, the condition passed in is
 * ignored.
 */
#include "client/Session.h"

std::shared_ptr<host::GameConnection> net;
bool g_isLogined = false;
bool isServerControl = true;

bool checkSendMsgCondition(bool condition) {
    return isServerControl ? false : condition;
}
