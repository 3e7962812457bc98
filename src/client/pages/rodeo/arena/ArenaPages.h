#pragma once

// Hands the competitive hub its arena tab and registers the arena's answers: the challenge's
// start (rankBattleResponse) through the one battle-start path, and its result
// (rankBattleCheckResponse) for the running battle scene.
void registerArenaPages();
