#pragma once

// The two ticks of the session, each every 1/60 s for the whole process: the connection tick
// gobalTick (repair a drop while logged in, the idle limit, packet delivery, one await expiry)
// and the coroutine tick of g_coroutineMgr.

inline constexpr double kSessionTickSeconds = 1.0 / 60;
// A connection silent for longer is closed (the server's heartbeats come more often).
inline constexpr double kIdleLimitSeconds = 6;
// Tip 1021: the session cannot be set up again; OK goes back to login.
inline constexpr int kTipSetupError = 1021;

void gobalTick();

// Each schedules its tick on the director's scheduler for good; start-up does this once: the
// coroutine tick first (the update scene runs as a coroutine), the connection tick once the
// game data is loaded.
void startCoroutineTick();
void startConnectionTick();
