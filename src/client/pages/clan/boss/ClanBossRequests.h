#pragma once

// The clan boss hall's requests, each awaited under its answer's name, and the handlers of
// their answers (registered by registerClanBossPages).

void sendClanBossLevel(int bossLevel);
void sendClanBossAttack(int bossId);
void sendClanBossAward(int bossId);
void sendClanBossAllAward();
void sendClanBossHarmRank();

void registerClanBossPages();
