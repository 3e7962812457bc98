/*
 * Binds the two message names to functions that write straight into the shared g_User. Both
 * functions are private to the file, so registerUserHandlers is the one way in, and neither
 * message reaches them until it has run.
 */
#include "client/user/UserHandlers.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/user/ClientUser.h"

#include <other.pb.h>
#include <playerinfo.pb.h>

namespace {

// The parts are tested one by one, not as alternatives, so one push can refresh several of them; a
// part it lacks leaves g_User's data for that part as it was.
void onAsynInfo(const asynInfo& push) {
    if (push.has_playerinfo()) {
        g_User.updateBaseInfo(push.playerinfo());
    }
    if (push.has_heroinfo()) {
        g_User.updateHeroInfo(push.heroinfo());
    }
    if (push.has_iteminfo()) {
        g_User.updateItemBag(push.iteminfo());
    }
    if (push.has_equipinfo()) {
        g_User.updateEquipBag(push.equipinfo());
    }
    if (push.has_herofragmentinfo()) {
        g_User.updateHeroChips(push.herofragmentinfo());
    }
    if (push.has_equipfragmentinfo()) {
        g_User.updateEquipChips(push.equipfragmentinfo());
    }
    if (push.has_treasurefragmentinfo()) {
        g_User.updateTreasuredChips(push.treasurefragmentinfo());
    }
    if (push.has_treasureinfo()) {
        g_User.updateTreasured(push.treasureinfo());
    }
    if (push.has_factioninfo()) {
        g_User.updateFaction(push.factioninfo());
    }
}

void onHorseNotice(const horseNoticeResponse& notice) {
    g_User.addNotice(notice.content());
}

} // namespace

void registerUserHandlers() {
    addTypedHandler<asynInfo>("asynInfo", onAsynInfo);
    addTypedHandler<horseNoticeResponse>("horseNoticeResponse", onHorseNotice);
}
