#pragma once

// The world boss (东海异兽) grows with every defeat.

// The boss level the battle fights at: its death count itself.
int ch_getWorldBossLevel(int deathCount);
