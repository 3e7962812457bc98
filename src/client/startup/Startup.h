#pragma once

// From process start to the first interactive scene. init() (the first script) sets the
// client's globals and the form type, installs the error handler, fills the local-store
// defaults, starts the coroutine tick, takes the channel from the device and builds the
// resource update scene. Once the resources are current the update scene loads the main
// module: loadMainModule() registers every module in one fixed order, then start() loads the
// game data and the message schemas, starts the connection tick and shows the first scene.

#include "platform/bridge/Device.h"
#include "platform/engine/Scene.h"

#include <string>
#include <vector>

// The update scene, started; nothing when a step failed (the error handler has it). The
// caller makes it the running scene (the run loop's first scene).
engine::ScenePtr init(bridge::Device& device);

// One module's registration with the process: its handlers, page makers and scene makers.
struct ModuleRegistration {
    const char* module;
    void (*registerModule)();
};
// Every module's registration, in load order.
const std::vector<ModuleRegistration>& moduleRegistrations();
// The modules registered so far, in order.
const std::vector<std::string>& loadedModules();

// Registers the packed resources, runs each registration not yet run, then start(), through
// the error hook.
void loadMainModule();

// The main module's start-up steps; an error ends the remaining ones.
void start();

// What the first scene is when no login module has set its maker.
inline constexpr const char* kLoginStandInText = "Next: the login scene (clsLoginscene)";
