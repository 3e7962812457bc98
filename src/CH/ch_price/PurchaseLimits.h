#pragma once

// Daily purchase limits and gem prices of stamina, vigour, paid duels and campaign-level
// resets. n is what was bought so far today, as the server counts it; vip is 0 to 10.

// VIP level needed to strengthen equipment automatically (server).
int getEquipIntensifyVip();

// Stamina purchases a day: 2 vip + 2.
int ch_getBuyStaminaMaxCount(int vip);
// Gems for stamina purchase n + 1.
int ch_getBuyStaminaCost(int boughtSoFar);

// Vigour purchases a day, whatever the VIP level.
int ch_getBuyVigourMaxCount(int vip);
// Gems for vigour purchase n + 1.
int ch_getBuyVigourCost(int boughtSoFar);

// Paid duels a day once the free duels are spent: 2 vip + 2.
int ch_getPvpMaxCount(int vip);
// Gems for paid duel n + 1: 5 n + 5.
int ch_getBuyPvpCost(int boughtSoFar);

// Attempt resets that may be bought per campaign level a day: one per VIP level.
int ch_getBuyCheckpointCount(int vip);
// Gems for reset n + 1 of one level: 15 n + 15.
int ch_getBuyCheckpointCost(int boughtSoFar);
