#pragma once

// The answers of the clan's member hall: the notice, dissolving, leaving, expelling, offices
// and join requests.
void registerClanMessagePages();
