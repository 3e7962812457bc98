#pragma once

// A feature's gate as the server holds it against its player, by the shared gate rules.

#include "CH/ch_common/FunctionGate.h"
#include "tools/gameServer/SaveFile.h"

namespace loopback {

// The gate's tip while the feature is closed for the line-up lead's level (0 without a lead)
// and the VIP level, else 0.
int featureGateTip(const PlayerSave& save, Enum_Function feature);

} // namespace loopback
