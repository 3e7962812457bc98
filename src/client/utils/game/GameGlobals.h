#pragma once

// The globals that the pages of every feature share, the server clock the game's countdowns
// read, and the periodic purge of unused textures. The window size is g_windowsSize
// (client/utils/Resolution.h).

// Server clock minus device clock, in seconds; 0 until the first login. Read-only here: the
// login sets it through setServerAndClientDifferTime, which moves the host's server clock too,
// so the client's clock and the rule sheets' never disagree.
extern const double& g_serverAndClientDifferTime;
void setServerAndClientDifferTime(double seconds);

// True until the first login scene of the run has offered the notice board.
extern bool isShowNoticePage;
// Seconds accumulated towards the next texture purge.
extern double g_cleanUnusedTextureTick;
// The game speed factor the battle and story scenes give the scheduler's time scale.
extern double g_speed;

// The server clock in whole seconds: the device clock plus g_serverAndClientDifferTime.
double getClientTime();

// Adds the elapsed seconds; once VAR_CLEANTEXTURE_TICK (2 s) have gathered, starts again from
// 0 and drops the textures only the texture cache still holds. The hub and the battle scene
// call it every frame.
void cleanUnusedTexture(double elapsed);
