#pragma once

// Where the partner card's action buttons lead: the cultivation screen on a tab, for a partner.

#include "client/user/UserEntries.h"

enum class HeroActionTab { Train, Evolve };

void openHeroAction(HeroActionTab tab, const OwnedHero& record);
