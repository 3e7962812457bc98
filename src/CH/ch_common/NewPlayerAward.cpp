#include "CH/ch_common/NewPlayerAward.h"

LootList ch_getNewPlayerAward(int /*day*/) {
    // All seven slots are empty, so every day answers the same empty bundle.
    return {};
}
