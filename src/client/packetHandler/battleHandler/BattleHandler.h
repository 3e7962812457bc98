#pragma once

// The campaign battle module: the handlers of "battleResponse" (a campaign or trial battle
// starts), "battleCheckResponse" (the server's verdict reaches the running battle scene),
// "sweepResponse" and "buyCheckpointCountResponse" (the chapter page redraws). Start-up
// calls registerBattleModule once.

void registerBattleModule();

// On iOS, the analytics call that the current battle's checkpoint started (its name in UTF-8).
void reportCheckpointStartOnIos();
