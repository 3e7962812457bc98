#pragma once

// The world boss: its page under FunctionPage::BossBattle, and the handlers of the attack's
// answer (the battle starts with its result), of the page's information and of the hits the
// server pushes. The information and the hits go to the page under the hub scene, so those
// pushed while the player's own battle is on top wait there.

void registerBossBattlePages();
