#pragma once

// True in the client, false in the game server, which links the same shared code. The
// client's start-up sets it before anything reads it; the shared logic and the local store
// branch on it.
extern bool g_isClient;
