#pragma once

// The rob targets' start-up registration: the handlers of the target list, of the rob's start
// (through the one battle start, as a keeper battle or a battle against the player's line-up)
// and of the server's check of the rob.

void registerSelectRivalPages();
