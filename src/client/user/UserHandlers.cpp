#include "client/user/UserHandlers.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedMessage.h"
#include "client/user/ClientUser.h"
#include "platform/host/core/Log.h"

#include <other.pb.h>
#include <playerinfo.pb.h>

namespace {

void onAsynInfo(const google::protobuf::Message& message) {
    const std::optional<asynInfo> push = typedMessage<asynInfo>(message);
    if (!push) {
        host::logLine("asynInfo: the push does not read as asynInfo, dropped");
        return;
    }
    if (push->has_playerinfo()) {
        g_User.updateBaseInfo(push->playerinfo());
    }
    if (push->has_heroinfo()) {
        g_User.updateHeroInfo(push->heroinfo());
    }
    if (push->has_iteminfo()) {
        g_User.updateItemBag(push->iteminfo());
    }
    if (push->has_equipinfo()) {
        g_User.updateEquipBag(push->equipinfo());
    }
    if (push->has_herofragmentinfo()) {
        g_User.updateHeroChips(push->herofragmentinfo());
    }
    if (push->has_equipfragmentinfo()) {
        g_User.updateEquipChips(push->equipfragmentinfo());
    }
    if (push->has_treasurefragmentinfo()) {
        g_User.updateTreasuredChips(push->treasurefragmentinfo());
    }
    if (push->has_treasureinfo()) {
        g_User.updateTreasured(push->treasureinfo());
    }
    if (push->has_factioninfo()) {
        g_User.updateFaction(push->factioninfo());
    }
}

void onHorseNotice(const google::protobuf::Message& message) {
    const std::optional<horseNoticeResponse> notice = typedMessage<horseNoticeResponse>(message);
    if (!notice) {
        host::logLine("horseNoticeResponse: the push does not read as horseNoticeResponse, dropped");
        return;
    }
    g_User.addNotice(notice->content());
}

} // namespace

void registerUserHandlers() {
    handlerT.add("asynInfo", onAsynInfo);
    handlerT.add("horseNoticeResponse", onHorseNotice);
}
