#pragma once

// The start-up registration of the activity hall's free-stamina, catch-the-treasure and
// roulette tabs: the handlers of their answers.

void registerActivityGamesPages();
