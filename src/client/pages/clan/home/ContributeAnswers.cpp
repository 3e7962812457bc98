/*
 * Receives the contribution hall's three messages and turns them into what the player sees. Both
 * answers first resume whatever waits on their message name, errors included, then show a tip for
 * a non-zero error code. Pushed records go into `g_User` first, and the page draws from there if
 * it is open.
 */
#include "client/pages/clan/home/ContributeAnswers.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/pages/clan/contribute/ClanContributePage.h"
#include "client/pages/clan/contribute/ContributionRecords.h"
#include "client/pages/clan/contribute/DonateChests.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/user/ClientUser.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"

#include <optional>

#include <faction.pb.h>

namespace {

void onDonate(const donateResponse& message) {
    g_eventResponse.resume("donateResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
    }
}

void onDonateReward(const donateRewardResponse& message) {
    g_eventResponse.resume("donateRewardResponse", &message);
    // Taken before the error check, so it happens for a refused claim too.
    const std::optional<int> claimed = takeClaimedChests();
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    // The chest paid is the one after those claimed when the claim went out; a claim this
    // client did not send (none remembered) goes by the record as it stands.
    const int chest = claimed ? *claimed + 1 : g_User.donateAwardGainCount.value_or(0);
    // With 2 chests claimed at sending, chest 3 is shown; with none remembered, a recorded count
    // of 3 also gives chest 3.
    awardShowForTable(ch_getDonateAward(chest));
}

void onContributionRecord(const contributionRecordResponse& message) {
    if (!g_User.playerid) {
        return;
    }
    // The record is kept even with the page closed; only the redraw below needs it open.
    keepContributionRecord(g_User.contributionRecord, {message.time(), message.content()});
    if (clsClanHomePage* home = clsClanHomePage::running(); home && home->clanContributePage()) {
        home->clanContributePage()->showRecord();
    }
}

} // namespace

void registerClanContributeAnswers() {
    addTypedHandler<donateResponse>("donateResponse", onDonate);
    addTypedHandler<donateRewardResponse>("donateRewardResponse", onDonateReward);
    addTypedHandler<contributionRecordResponse>("contributionRecordResponse", onContributionRecord);
}
