#pragma once

// Taps for tests: a touch down and up at the middle of a node, through the real dispatcher,
// so that whatever lies in front of the node (a swallowing panel) gets it first.

#include "platform/engine/Node.h"

#include <string>
#include <vector>

namespace engine {

struct TapResult {
    // The path named a node.
    bool found = false;
    // The touch reached the node (it took part in the touch when it went down).
    bool reached = false;
};

TapResult tapNode(Node& node);
// The node is reached from `root` by child names, as findByPath does.
TapResult tapPath(Node* root, const std::vector<std::string>& names);

} // namespace engine
