#pragma once

// The base of the client's scenes. A scene class overrides the hooks it needs; every other
// node event is left to the engine.

#include "platform/engine/Scene.h"

class clsBaseScene : public engine::Scene {
protected:
    // Entering the running scene (also again after the scene above it was popped).
    void onEnter() override {}
    // Removed for good.
    void onCleanup() override {}
};
