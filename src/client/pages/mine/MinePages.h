#pragma once

// Registers the mine's two tab pages with the competitive hub and the handlers of the mine's
// answers.

class clsMinePage;

// The mine page of the running hub, or nullptr while the hub or the page is not made.
clsMinePage* runningMinePage();

void registerMinePages();
