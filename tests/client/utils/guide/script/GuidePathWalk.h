#pragma once

// The static walk of a tutorial path against the shipped layouts, shared by the layout check and
// the run-time check. Name steps are walked in the layout of the page the path has reached;
// child tags follow the table of where each page lives. Bag rows, task rows and method steps
// exist only at run time: the walk stops there and says where.

#include "client/utils/guide/GuideTypes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Widget;
} // namespace ui

namespace test {

// The loaded layouts by file.
using Layouts = std::map<std::string, std::shared_ptr<ui::Widget>>;

// Where a page lives: a child of the running scene (no owner), or of its owner page, below the
// widget at `parent` of the owner's layout (none: the owner page itself).
struct PagePlace {
    int tag;
    std::string layout;
    std::optional<int> owner;
    std::vector<std::string> parent;
};

const std::vector<PagePlace>& pagePlaces();

// What the walk of one path came to. A run-time walk stops at `step` (counting from 0), a step
// taken from the node with tag `at`: the page reached, or the scene when no page is.
struct Walk {
    enum Result { Resolves, RunTime, Fails } result = Resolves;
    std::string why;
    std::size_t step = 0;
    int at = 0;
};

class PathWalker {
public:
    explicit PathWalker(const Layouts& layouts) : layouts_(layouts) {}

    Walk walk(const GuideTargetPath& path) const;

    static const PagePlace* placeOf(int tag);

private:
    const Layouts& layouts_;
};

struct StageWalk {
    std::string event;
    int stage;
    GuideTargetPath path;
    Walk walk;
};

// Every stage of the shipped script, in order, with its walk over the shipped layouts.
std::vector<StageWalk> walkShippedScript();

} // namespace test
