#pragma once

// Partner combinations (fates): a combination's bonus applies once its partners are collected.

#include "common/logic/base/PlayerState.h"

// False without a collection or a row. A row listing partners needs each of them collected; a
// row listing none needs at least `matchCount` partners collected.
bool isMatchHeroActive(int heroMatchId, const HeroCollection* collection);
