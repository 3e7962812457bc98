#pragma once

// The player's own service pages: settings, the notice board, the gift-code dialogs and help.

// Registers the settings page under its tag, the gift-code rewards as the push's page, and
// the notice board on the first entry of a login scene in a run, when there are notices.
void registerSettingPages();
