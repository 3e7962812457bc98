#pragma once

// The pill furnace joins the activity hall (its seventh tab) and its three answers' handlers
// are registered.
void registerDanMakePages();
