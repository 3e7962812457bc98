#pragma once

// The walk every backend draws by: a node's children of negative z-order first, then the
// node, then its other children; invisible nodes are skipped with their subtrees; clipping
// nodes bracket their subtree with pushClip/popClip. It allocates nothing.

#include "platform/engine/Renderer.h"

namespace engine {

void drawTree(const Node& root, Renderer& renderer, Size winSize);

} // namespace engine
