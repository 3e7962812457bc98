/*
 * Sends one network message for a picked record, chosen by the alternative it holds: msgEquip for
 * equipment, treasureEquip for a treasure.
 */
#include "client/pages/bag/WearRequest.h"

#include "client/SendMsg.h"

#include <item.pb.h>
#include <treasure.pb.h>

void sendWearRequest(const EquipmentRecord& picked, InstanceId hero) {
    if (const auto* piece = std::get_if<OwnedEquipment>(&picked)) {
        msgEquip request;
        // The id field is repeated in this message; one piece is sent.
        request.add_id(piece->id);
        request.set_heroid(hero);
        sendMsg("msgEquip", request);
    } else if (const auto* treasure = std::get_if<OwnedTreasure>(&picked)) {
        treasureEquip request;
        request.set_id(treasure->id);
        request.set_heroid(hero);
        sendMsg("treasureEquip", request);
    }
}
