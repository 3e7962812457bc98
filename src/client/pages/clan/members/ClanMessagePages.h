#pragma once

// The clan home's member hall (its maker in the hall registry) and the answers of the hall: the
// notice, dissolving, leaving, expelling, offices and join requests.
void registerClanMessagePages();
