#pragma once

// The activity hall's cornucopia, bank and weapon forge join the hall (tabs 4 to 6), and their
// answers' handlers are registered.

#include "client/PendingRequest.h"
#include "client/pages/activity/AcceptedSpending.h"

void registerWealthPages();

// The forge's and quench's request, sent without an await, pending until its answer.
clsPendingRequest& weaponMakeRequestPending();
// The analytics' spending of an exchange ("招财") and of a quench ("神兵奇甲淬炼").
clsAcceptedSpending& bankSpending();
clsAcceptedSpending& quenchSpending();
