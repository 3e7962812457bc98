#pragma once

// A scene: the root of a tree the director runs. It is as large as the window.

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace engine
