#pragma once

// Applying to a clan and founding one: the requests, the player's list of clans applied to,
// and the answers. A refused application leaves that list and its row offers the join again;
// a founding is sent once until its answer comes.

#include "client/PendingRequest.h"

#include <cstdint>

bool isAppliedClan(std::int64_t clanID);
// The clan list's join: the clan joins the list of clans applied to at once.
void applyFromList(std::int64_t clanID);
// The detail pop-up's join: the list is left as it is.
void applyFromDetail(std::int64_t clanID);
// The answer to the last application: a refusal takes its clan off the list of clans applied
// to and, on the open clan list, shows its join button again.
void joinAnswered(int errorID);

// The founding request's guard: "createFactionRequest" unawaited, pending until
// "createFactionResponse".
clsPendingRequest& foundingRequest();
