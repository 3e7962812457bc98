#pragma once

// The pill furnace joins the activity hall (its seventh tab) and its three answers' handlers
// are registered.
void registerDanMakePages();

class clsAcceptedSpending;
// The analytics' spending of a gem-priced start ("炼丹"), reported once the server accepts it.
clsAcceptedSpending& danMakeSpending();
