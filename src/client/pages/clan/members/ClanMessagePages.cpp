/*
 * Connects the member hall to the clan home and to the server's answers. Each answer passes
 * through `resumeAndCheck`, and nothing more happens when that reports failure. Dissolving or
 * leaving closes the whole clan home, while changes to members or requests redraw the hall from
 * `g_User`. An answer that finds no clan home or hall open changes no page.
 */
#include "client/pages/clan/members/ClanMessagePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/clan/home/ClanHalls.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/pages/clan/members/ClanMessagePage.h"
#include "client/user/ClientUser.h"

#include <faction.pb.h>

namespace {

// The clan home's member hall, once built.
clsClanMessagePage* memberHall() {
    clsClanHomePage* home = clsClanHomePage::running();
    // The cast gives null for a hall that is not built or is of another type, so callers test one
    // pointer.
    return home != nullptr ? dynamic_cast<clsClanMessagePage*>(home->clanMessagePage()) : nullptr;
}

// Dissolved or left: the clan home goes with its halls; the clan state follows the pushes.
void closeClanHome() {
    if (clsClanHomePage* home = clsClanHomePage::running()) {
        home->destroy();
    }
}

void onModifyNotice(const modifyNoticeResponse& message) {
    // No redraw is needed here, because the hall's timer already copies the typed notice to its
    // label.
    resumeAndCheck("modifyNoticeResponse", message, message.errorid());
}

void onDissolve(const dissolveFactionResponse& message) {
    if (resumeAndCheck("dissolveFactionResponse", message, message.errorid())) {
        closeClanHome();
    }
}

void onQuit(const quitFactionResponse& message) {
    if (resumeAndCheck("quitFactionResponse", message, message.errorid())) {
        closeClanHome();
    }
}

void onKickOut(const kickOutResponse& message) {
    if (!resumeAndCheck("kickOutResponse", message, message.errorid())) {
        return;
    }
    // Draws the members `g_User` holds at this moment; the answer itself is not used to change the
    // list.
    if (clsClanMessagePage* hall = memberHall()) {
        hall->showMembers();
    }
}

void onAppointOrDimiss(const appointOrDimissResponse& message) {
    if (!resumeAndCheck("appointOrDimissResponse", message, message.errorid())) {
        return;
    }
    if (clsClanMessagePage* hall = memberHall()) {
        hall->showMembers();
    }
}

void onAgreeOrReject(const agreeOrRejectResponse& message) {
    if (!resumeAndCheck("agreeOrRejectResponse", message, message.errorid())) {
        return;
    }
    clsClanMessagePage* hall = memberHall();
    if (hall == nullptr) {
        return;
    }
    // Stays on the requests while some remain. After the last one it must switch to the members:
    // `showJoinRequests` with an empty list would leave the answered row standing and show the tip
    // for no requests.
    if (g_User.joinRequestList && !g_User.joinRequestList->empty()) {
        hall->showJoinRequests();
    } else {
        hall->showMembers();
    }
}

} // namespace

void registerClanMessagePages() {
    // Registers a maker, so no hall is built at this point.
    registerClanHall(ClanHall::Members, [] { return std::make_shared<clsClanMessagePage>(); });
    addTypedHandler<modifyNoticeResponse>("modifyNoticeResponse", onModifyNotice);
    addTypedHandler<dissolveFactionResponse>("dissolveFactionResponse", onDissolve);
    addTypedHandler<quitFactionResponse>("quitFactionResponse", onQuit);
    addTypedHandler<kickOutResponse>("kickOutResponse", onKickOut);
    addTypedHandler<appointOrDimissResponse>("appointOrDimissResponse", onAppointOrDimiss);
    addTypedHandler<agreeOrRejectResponse>("agreeOrRejectResponse", onAgreeOrReject);
}
