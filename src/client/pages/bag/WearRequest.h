#pragma once

// Wearing what a wear picker (kind 5) handed over: the request of a piece or of a treasure
// for the partner. The player push that answers it redraws whoever shows the gear.

#include "client/units/equipbag/EquipmentBag.h"

void sendWearRequest(const EquipmentRecord& picked, InstanceId hero);
