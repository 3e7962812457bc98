#pragma once

// Registers the competitive hub with GetPageManager(): under kTagRodeoActionPage (the arena)
// and under the feature-page ids PVP, Loot, Mine (their tabs) and Contest (the arena).
void registerRodeoPages();
