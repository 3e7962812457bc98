/*
 * Applies the shared feature rule to the current player and turns a refusal into a tip.
 */
#include "client/user/FunctionGate.h"

#include "client/user/ClientUser.h"
#include "client/utils/tips/ShowTips.h"

bool checkFunctionOpenned(Enum_Function feature, bool showTip) {
    // The rule answers with a tip id, where 0 means open.
    const int tip = ch_checkFunctionOpenned(feature, g_User.getLevel().value_or(0), g_User.vip.value_or(0));
    if (tip == 0) {
        return true;
    }
    if (showTip) {
        showTips(tip);
    }
    return false;
}
