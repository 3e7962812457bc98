#pragma once

// The design resolution of every layout, and the window size the client lays out against.

#include "platform/engine/Director.h"

inline constexpr engine::Size kDesignResolution{640, 1136};

// The visible size in design units, refreshed by chanageResolution.
extern engine::Size g_windowsSize;

void chanageResolution(engine::ResolutionPolicy policy);
