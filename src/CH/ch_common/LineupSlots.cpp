/*
 * Maps a player level to open positions through ascending thresholds; level 7 gives 5.
 */
#include "CH/ch_common/LineupSlots.h"

int calcOpennedPosNum(int playerLevel) {
    if (playerLevel < 2) {
        return 3;
    }
    if (playerLevel < 7) {
        return 4;
    }
    if (playerLevel < 12) {
        return 5;
    }
    return 6;
}
