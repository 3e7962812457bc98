#pragma once

// Registers the activity hall's soul-gathering, expel and trial tabs and the handlers of
// "gatherSourResponse", "ExpelResponse" and "ExpelCheckResponse".
void registerActivityTrialsPages();
