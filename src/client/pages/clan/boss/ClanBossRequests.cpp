/*
 * Sends the hall's requests and acts on their answers. Each request names the answer it awaits,
 * and that answer's handler first calls taken, which ends the await and reports an error. Level
 * and rank answers then go to the open page, an accepted attack starts a battle scene, and an
 * accepted claim shows its loot from the local tables. The sends and registerClanBossPages share
 * the name constants, which have to agree for an answer to find its await.
 */
#include "client/pages/clan/boss/ClanBossRequests.h"

#include "CH/ch_faction/FactionBoss.h"
#include "client/SendMsg.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/clan/boss/ClanBossPage.h"
#include "client/pages/clan/home/ClanHalls.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/config/GameData.h"

#include <memory>
#include <vector>

#include <faction.pb.h>

namespace {

constexpr const char* kLevelAnswer = "updateFactionBossResponse";
constexpr const char* kAttackAnswer = "factionBossResponse";
constexpr const char* kAwardAnswer = "factionBossAwardResponse";
constexpr const char* kAllAwardAnswer = "factionBossAllAwardResponse";
constexpr const char* kRankAnswer = "factionBossHarmRankResponse";

// The hall when the open clan home has built it.
clsClanBossPage* clanBossPage() {
    clsClanHomePage* home = clsClanHomePage::running();
    return home != nullptr ? dynamic_cast<clsClanBossPage*>(home->clanBossPage()) : nullptr;
}

// Resumes the await; a non-zero error shows and the answer goes no further.
template <class Answer>
bool taken(const char* name, const Answer& message) {
    // Resumed before the error is looked at, so a refused request ends its await too.
    g_eventResponse.resume(name, &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return false;
    }
    return true;
}

void onLevel(const updateFactionBossResponse& message) {
    // The result is ignored on purpose of the redraw below: after an error too, the page shows the
    // difficulty the clan record holds.
    taken(kLevelAnswer, message);
    if (clsClanBossPage* page = clanBossPage()) {
        page->showSettingView();
    }
}

void onAttack(const factionBossResponse& message) {
    if (!taken(kAttackAnswer, message)) {
        return;
    }
    auto battle = std::make_shared<clsPvFbBattle>();
    const BattlePlayer player = battlePlayerOf(g_User);
    // Stays null when the answer carries no result, and is passed on to the scene that way.
    std::shared_ptr<const google::protobuf::Message> result;
    if (message.has_result()) {
        result = keepMessage(message.result());
    }
    // The initializer refers to battle, message and player by reference, so it has to run before
    // this handler returns.
    startBattleScene<clsBattlescenePVE>(
        battle, [&](clsBattle&) { initClanBossBattle(*battle, message, player); }, result);
}

// The answer brings only the boss id; the loot shown is read from the boss's row. Without an id or
// a matching row nothing is shown.
void onAward(const factionBossAwardResponse& message) {
    if (!taken(kAwardAnswer, message) || !message.has_bossid()) {
        return;
    }
    if (const FactionBossRow* row = g_factionBossConfig.find(message.bossid())) {
        awardShowForTable(row->awards);
    }
}

void onAllAward(const factionBossAllAwardResponse& message) {
    if (!taken(kAllAwardAnswer, message) || !message.has_bosslevel()) {
        return;
    }
    // Goes by the level in the answer, not the standing one, which may have changed since the
    // claim was sent.
    if (const std::optional<LootList> award = ch_getFactionBossAllAward(message.bosslevel())) {
        awardShowForTable(*award);
    }
}

void onRank(const factionBossHarmRankResponse& message) {
    if (!taken(kRankAnswer, message)) {
        return;
    }
    if (clsClanBossPage* page = clanBossPage()) {
        // The braces build a new vector from the repeated field, so updateRank doesn't depend on
        // the message's own storage type.
        page->updateRank({message.bossharmrecord().begin(), message.bossharmrecord().end()});
    }
}

} // namespace

void sendClanBossLevel(int bossLevel) {
    updateFactionBossRequest request;
    request.set_bosslevel(bossLevel);
    sendMsg("updateFactionBossRequest", request, kLevelAnswer);
}

// A start while a battle runs goes nowhere.
void sendClanBossAttack(int bossId) {
    if (battleStartRefused()) {
        return;
    }
    factionBossRequest request;
    request.set_bossid(bossId);
    sendMsg("factionBossRequest", request, kAttackAnswer);
}

void sendClanBossAward(int bossId) {
    factionBossAwardRequest request;
    request.set_bossid(bossId);
    sendMsg("factionBossAwardRequest", request, kAwardAnswer);
}

// The request is empty; the difficulty it was granted for comes back in the answer.
void sendClanBossAllAward() {
    sendMsg("factionBossAllAwardRequest", factionBossAllAwardRequest{}, kAllAwardAnswer);
}

void sendClanBossHarmRank() {
    sendMsg("factionBossHarmRankRequest", factionBossHarmRankRequest{}, kRankAnswer);
}

void registerClanBossPages() {
    // Registers a factory, so the page is built when the hall is asked for and not here.
    registerClanHall(ClanHall::Boss, [] { return std::make_shared<clsClanBossPage>(); });
    addTypedHandler<updateFactionBossResponse>(kLevelAnswer, onLevel);
    addTypedHandler<factionBossResponse>(kAttackAnswer, onAttack);
    addTypedHandler<factionBossAwardResponse>(kAwardAnswer, onAward);
    addTypedHandler<factionBossAllAwardResponse>(kAllAwardAnswer, onAllAward);
    addTypedHandler<factionBossHarmRankResponse>(kRankAnswer, onRank);
}
