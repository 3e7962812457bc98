#pragma once

// Leaving the battle scene from a page over it: the running scene's cover closes, and under
// it the battle scene is popped and the caller queues what the hub shows next.

#include <functional>

// Covers the screen and, once covered, pops the running scene and runs whenCovered. False
// (nothing happens) when the running scene has no cover.
bool leaveBattle(std::function<void()> whenCovered = {});
