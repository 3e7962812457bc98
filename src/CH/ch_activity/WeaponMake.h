#pragma once

// Weapon forging: a forge costs gold, a quench gems, and each needs one item 5203 in the bag;
// the progress they add finishes a weapon drawn from twelve equipment ids.

#include <optional>

struct WeaponPrice {
    int forgeGold = 0;
    int quenchGem = 0;
};

struct WeaponTimes {
    int forges = 0;
    int quenches = 0;
};

WeaponPrice ch_getWeaponUseGoldAndGem();
// Forges and quenches allowed a day.
WeaponTimes ch_getWeaponTimes();
// The progress that finishes a weapon.
int ch_getWeaponSchedule();
// Progress added by a forge (VAR_DUANZAO) or a quench (VAR_CUILIAN); nothing for any other kind.
std::optional<int> ch_getAddSchedule(int kind);
// The finished weapon's equipment id, each of the twelve with the same chance (server).
int ch_getWeaponMake();
