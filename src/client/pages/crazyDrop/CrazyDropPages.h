#pragma once

// The catch-the-treasure game's start-up registration: the handlers of the game's start and of
// its reward, and the one entry request the activity hall's start button sends.

#include "client/PendingRequest.h"

// "crazyDropRequest" sent without an await (the free game): pending until its answer, so a
// double tap starts one game.
clsPendingRequest& crazyDropRequestPending();

void registerCrazyDropPages();
