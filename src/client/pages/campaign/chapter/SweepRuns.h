#pragma once

// How many runs a full sweep asks for: as many as the stamina pays for, at most 10 and no more
// than the attempts left, and at least one (the attempt and stamina checks then offer their
// purchases).

// Before any purchase.
int sweepAllRuns(int stamina, int cost, int attemptsLeft);
// Once a stamina purchase (VAR_STAMINA_BUY) has been confirmed, counted with the stamina before
// it; 0 asks for nothing.
int sweepRunsAfterStaminaPurchase(int stamina, int cost, int attemptsLeft);
