/*
 * Turns a partner's worn gear into the requests that hand it to another partner or take it off.
 * Both senders gather the ids from g_User first and then send, so no request goes out while the
 * record's lists are being walked. Nothing here changes the record.
 */
#include "client/pages/hero/LineupGear.h"

#include "client/SendMsg.h"
#include "client/user/ClientUser.h"

#include <item.pb.h>
#include <treasure.pb.h>

namespace {

std::vector<InstanceId> wornEquipment(InstanceId hero) {
    std::vector<InstanceId> ids;
    // A partner without an entry wears nothing and yields an empty list; find avoids creating an
    // entry for it.
    if (const auto found = g_User.equipedList.find(hero); found != g_User.equipedList.end()) {
        for (const auto& [slot, piece] : found->second) {
            if (piece != nullptr) {
                ids.push_back(piece->id);
            }
        }
    }
    return ids;
}

// The mounts first, then the artefacts.
std::vector<InstanceId> wornTreasures(InstanceId hero) {
    std::vector<InstanceId> ids;
    for (const auto* list : {&g_User.rideArray, &g_User.treasuredArray}) {
        // These lists are not keyed by partner, so each is scanned for the wearer's id.
        for (const OwnedTreasure* treasure : *list) {
            if (treasure != nullptr && treasure->heroID == hero) {
                ids.push_back(treasure->id);
            }
        }
    }
    return ids;
}

} // namespace

void sendGearMove(InstanceId oldHero, InstanceId newHero) {
    // With no equipment worn, no msgEquip is sent at all, though treasures may still follow.
    if (const std::vector<InstanceId> pieces = wornEquipment(oldHero); !pieces.empty()) {
        msgEquip request;
        for (const InstanceId id : pieces) {
            request.add_id(id);
        }
        request.set_heroid(newHero);
        sendMsg("msgEquip", request);
    }
    for (const InstanceId id : wornTreasures(oldHero)) {
        treasureEquip request;
        request.set_id(id);
        request.set_heroid(newHero);
        sendMsg("treasureEquip", request);
    }
}

void sendGearRemoval(InstanceId hero) {
    for (const InstanceId id : wornEquipment(hero)) {
        msgUnEquip request;
        request.set_id(id);
        sendMsg("msgUnEquip", request);
    }
    for (const InstanceId id : wornTreasures(hero)) {
        treasureUnEquip request;
        request.set_id(id);
        sendMsg("treasureUnEquip", request);
    }
}
