#pragma once

// The intro film before the login scene: the device plays it, and when it has ended (or was
// skipped) the scene the maker builds replaces this one. The desktop's film ends at the next
// poll.

#include "client/ReturnToLogin.h"
#include "client/scene/BaseScene.h"

class clsCgscene : public clsBaseScene {
public:
    explicit clsCgscene(LoginSceneMaker next);
};
