/*
 * Keeps the fixed numbers of weapon forging and draws the finished weapon. One forge and two
 * quenches add 100 + 2 * 200 = 500 a day, so 3000 takes six full days.
 */
#include "CH/ch_activity/WeaponMake.h"

#include "CH/ch_activity/Draw.h"
#include "CH/ch_activity/WeaponMakeIds.h"
#include "common/logic/define/Constants.h"

WeaponPrice ch_getWeaponUseGoldAndGem() {
    return {10000, 50};
}

WeaponTimes ch_getWeaponTimes() {
    return {1, 2};
}

int ch_getWeaponSchedule() {
    return 3000;
}

std::optional<int> ch_getAddSchedule(int kind) {
    if (kind == VAR_DUANZAO) {
        return 100;
    }
    if (kind == VAR_CUILIAN) {
        return 200;
    }
    return std::nullopt;
}

int ch_getWeaponMake() {
    return *getRandomID(kWeaponMakeIds);
}
