/*
 * Sends join applications and settles their answers. Both ways of applying go through one sender,
 * which remembers the clan in g_applying. The answer takes that id back out and, on an error,
 * undoes the mark in g_User.factionApplyList and on the clan list if it is open.
 */
#include "client/pages/clan/entry/ClanJoin.h"

#include "client/SendMsg.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/pages/clan/entry/ClanOperationPage.h"
#include "client/user/ClientUser.h"
#include "common/logic/define/Tags.h"

#include <algorithm>
#include <optional>

#include <faction.pb.h>

namespace {

// The clan of the application awaiting its answer.
std::optional<std::int64_t> g_applying;

void sendJoin(std::int64_t clanID) {
    g_applying = clanID;
    joinFactionRequest request;
    request.set_factionid(clanID);
    sendMsg("joinFactionRequest", request, "joinFactionResponse");
}

} // namespace

bool isAppliedClan(std::int64_t clanID) {
    return std::ranges::find(g_User.factionApplyList, clanID) != g_User.factionApplyList.end();
}

void applyFromList(std::int64_t clanID) {
    sendJoin(clanID);
    if (!isAppliedClan(clanID)) {
        g_User.factionApplyList.push_back(clanID);
    }
}

void applyFromDetail(std::int64_t clanID) {
    sendJoin(clanID);
}

void joinAnswered(int errorID) {
    // The slot is emptied whatever the answer, so a repeated answer finds no clan and stops at the
    // check below. With clan 7 pending, a non-zero error goes on to erase 7, while error 0 leaves
    // it among the clans applied to.
    const std::optional<std::int64_t> clan = std::exchange(g_applying, std::nullopt);
    if (errorID == 0 || !clan) {
        return;
    }
    std::erase(g_User.factionApplyList, *clan);
    if (auto* list = openPage<clsClanOperationPage>(kTagClanOperationPage)) {
        list->unmarkApplied(*clan);
    }
}

clsPendingRequest& foundingRequest() {
    static clsPendingRequest request("createFactionRequest", "createFactionResponse");
    return request;
}
