/*
 * Sizes the scene at construction from the director's window size.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(director().winSize());
}

} // namespace engine
