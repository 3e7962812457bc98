#include "client/ReturnToLogin.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"

#include <algorithm>
#include <array>

namespace {

// The account was logged in elsewhere: OK goes back to login.
constexpr TipId kTipLoggedInElsewhere = 1023;
// The role-name refusals, which end the role-creation wait: a name not accepted, taken, of the
// wrong length, with characters the font lacks.
constexpr TipId kTipRoleNameRefused = 1011;
constexpr TipId kTipRoleNameTaken = 1012;
constexpr TipId kTipRoleNameLength = 1013;
constexpr TipId kTipRoleNameCharacters = 1030;
constexpr std::array<int, 4> kRoleNameErrors{kTipRoleNameRefused, kTipRoleNameTaken, kTipRoleNameLength,
                                             kTipRoleNameCharacters};

} // namespace

void onHeartbeat(const heartbeat&) {
    heartbeat answer;
    answer.set_timestamp(0);
    sendMsg("heartbeat", answer);
    if (net) {
        net->heartBeat();
    }
}

void onMessageResponse(const messageResponse& message) {
    const int id = message.msgid();
    if (id == kTipLoggedInElsewhere) {
        showTips(kTipLoggedInElsewhere, [] { returnToLogin(); });
        return;
    }
    showTips(id);
    if (std::ranges::find(kRoleNameErrors, id) != kRoleNameErrors.end()) {
        g_eventResponse.resume("createPlayerResponse", &message);
    }
}
