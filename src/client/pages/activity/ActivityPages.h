#pragma once

// Registers the activity hall with GetPageManager(): under kTagActivityPage (the first tab) and
// under the feature-page ids of its tabs (Rank opens the bank's).
void registerActivityPages();
