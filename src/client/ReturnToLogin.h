#pragma once

// The one way back to login: the session ends (its connection is closed and dropped, so no
// message of it reaches the next player record; its awaits go), the logged-in flag is
// cleared, and the login scene replaces the root of the scene stack.

#include "platform/engine/Scene.h"

#include <functional>

// Builds the login scene; set by the login flow. Without one the scenes stay as they are.
using LoginSceneMaker = std::function<engine::ScenePtr()>;
void setLoginSceneMaker(LoginSceneMaker maker);
// The maker set, or an empty one.
const LoginSceneMaker& loginSceneMaker();

void returnToLogin();
