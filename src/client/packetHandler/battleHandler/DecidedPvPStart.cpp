/*
 * Starts a PvP battle from the rival's line-up, the server's seed and the player's team, with the
 * server's result for its scene.
 */
#include "client/packetHandler/battleHandler/DecidedPvPStart.h"

#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"

bool startDecidedPvPBattle(std::string type, const google::protobuf::RepeatedPtrField<LineupEntryMsg>& lineup,
                           std::int64_t seed, const google::protobuf::Message& result) {
    auto battle = std::make_shared<clsPvPBattle>();
    battle->setType(std::move(type));
    const BattlePlayer player = battlePlayerOf(g_User);
    // The init lambda runs before this call returns, so references suffice; the result is copied
    // because its scene may be made later.
    return startBattleScene<clsBattlescenePVP>(
        battle, [&](clsBattle&) { battle->C_init(lineupOf(lineup), static_cast<double>(seed), player); },
        keepMessage(result));
}
