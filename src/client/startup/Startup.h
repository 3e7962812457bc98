#pragma once

// From process start to the first interactive scene. init() (the first script) sets the
// client's globals and the form type, installs the error handler, fills the local-store
// defaults, starts the coroutine tick, takes the channel from the device and builds the
// resource update scene. Once the resources are current the update scene loads the main
// module: loadMainModule() registers every module in one fixed order, then start() loads the
// game data and the message schemas, starts the connection tick and shows the login scene.

#include "client/scene/login/WebService.h"
#include "platform/bridge/CredentialStore.h"
#include "platform/bridge/Device.h"
#include "platform/engine/Scene.h"

#include <memory>
#include <string>
#include <vector>

// What init() installs in the process-wide service slots (host::installService); each one
// left empty becomes the desktop's: a bridge::DesktopDevice, bridge::openCredentialStore() and
// the HTTP web service at g_config.webServiceHost.
struct ProgramServices {
    std::shared_ptr<bridge::Device> device;
    std::shared_ptr<bridge::CredentialStore> credentials;
    std::shared_ptr<WebService> webService;
};

// The update scene, started; nothing when a step failed (the error handler has it). The
// caller makes it the running scene (the run loop's first scene).
engine::ScenePtr init(ProgramServices services = {});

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
