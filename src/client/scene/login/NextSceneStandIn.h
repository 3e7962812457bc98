#pragma once

// Where the login flow leads to scenes that are not built yet (the main hub, the prologue
// battle over it): a plain scene that says which scene comes next. Only the login modules
// use it.

#include "client/scene/BaseScene.h"

#include <string>

class clsNextSceneStandIn : public clsBaseScene {
public:
    explicit clsNextSceneStandIn(std::string next);
    const std::string& next() const { return next_; }

private:
    std::string next_;
};
