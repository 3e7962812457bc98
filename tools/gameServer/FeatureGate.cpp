/*
 * Reduces a save to the two levels the shared gate rules take, using 0 for whatever is missing.
 */
#include "tools/gameServer/FeatureGate.h"

#include "tools/gameServer/PlayerRecord.h"

namespace loopback {

int featureGateTip(const PlayerSave& save, Enum_Function feature) {
    const HeroMsg* lead = lineupLead(save);
    const int vip = save.playerinfo ? save.playerinfo->vip() : 0;
    return ch_checkFunctionOpenned(feature, lead != nullptr ? lead->level() : 0, vip);
}

} // namespace loopback
