/*
 * Sets the design resolution under a policy and keeps the resulting window size in a global.
 */
#include "client/utils/Resolution.h"

engine::Size g_windowsSize = kDesignResolution;

void chanageResolution(engine::ResolutionPolicy policy) {
    engine::director().setDesignResolution(kDesignResolution, policy);
    // Read after the policy is applied, because the size may depend on it.
    g_windowsSize = engine::director().winSize();
}
