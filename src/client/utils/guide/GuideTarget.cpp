/*
 * Walks a guide path from the running scene to one node and records what a tutorial stage sees of
 * that node. Each step of the path is visited by a StepVisitor built around the node reached so
 * far, so a step's result is the start of the next and the first miss ends the walk. Name steps,
 * tab pages and touch targets go through layoutRootOf, so they agree on which widget tree belongs
 * to a node.
 */
#include "client/utils/guide/GuideTarget.h"

#include "client/pages/BasePage.h"
#include "client/pages/TabShell.h"
#include "client/units/bag/Bag.h"
#include "client/utils/guide/GuideHooks.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetLookup.h"

#include <string_view>

namespace {

constexpr std::string_view kGetGuideTarget = "getGuideTarget";

// A paged list's row widget keeps its row layout apart: the list, above it, knows which.
ui::Widget* bagRowLayoutOf(const engine::Node& node) {
    // The climb starts at the parent, and the nearest bag above decides alone: if none of its rows
    // is this node, bags further up are not asked.
    for (const engine::Node* up = node.parent(); up != nullptr; up = up->parent()) {
        if (const auto* bag = dynamic_cast<const clsBag*>(up)) {
            for (const BagRow& row : bag->uiItems()) {
                if (&row.widget() == &node) {
                    return row.content();
                }
            }
            return nullptr;
        }
    }
    return nullptr;
}

// The order matters: a node that names its own layout root through GuideLayoutOwner wins over the
// page or bag it may also be. A node without a layout gives nullptr.
ui::Widget* layoutRootOf(engine::Node& node) {
    if (auto* owner = dynamic_cast<GuideLayoutOwner*>(&node)) {
        return &owner->uiRoot();
    }
    if (auto* page = dynamic_cast<clsBasePage*>(&node)) {
        return &page->uiRoot();
    }
    if (auto* bag = dynamic_cast<clsBag*>(&node)) {
        return bag->uiRoot();
    }
    return bagRowLayoutOf(node);
}

struct StepVisitor {
    engine::Node& node;

    // Rows of a scroll view are children of its inner container, as names are found.
    engine::Node* operator()(int tag) const {
        // The inner container is asked first; on a miss the search goes on with the scroll view's
        // direct children.
        if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(&node)) {
            if (engine::Node* inside = scroll->innerContainer().childByTag(tag)) {
                return inside;
            }
        }
        if (engine::Node* child = node.childByTag(tag)) {
            return child;
        }
        // A tab shell that keeps its tab pages under its content panel (the tower's floor view).
        if (const auto* shell = dynamic_cast<const clsTabShell*>(&node);
            shell != nullptr && shell->content()) {
            if (engine::Node* tab = shell->content()->childByTag(tag)) {
                return tab;
            }
        }
        // A tab shell that keeps its tab pages under its layout root (the competitive hub).
        ui::Widget* root = dynamic_cast<clsBasePage*>(&node) != nullptr ? layoutRootOf(node) : nullptr;
        return root != nullptr ? root->childByTag(tag) : nullptr;
    }
    engine::Node* operator()(const std::string& name) const {
        ui::Widget* root = layoutRootOf(node);
        return root != nullptr ? ui::childNamed(*root, name) : nullptr;
    }
    // Only the first name is looked up under the layout root; each later one is looked up under
    // the widget just found. An empty list skips the loop and gives the layout root itself.
    engine::Node* operator()(const std::vector<std::string>& names) const {
        engine::Node* current = layoutRootOf(node);
        for (const std::string& name : names) {
            if (current == nullptr) {
                return nullptr;
            }
            current = ui::childNamed(*current, name);
        }
        return current;
    }
    // The method is matched by its text, so a name other than getGuideTarget finds nothing, just
    // as a node that is no GuideTargetOwner does.
    engine::Node* operator()(const GuideMethodStep& step) const {
        auto* owner = dynamic_cast<GuideTargetOwner*>(&node);
        if (owner == nullptr || step.method != kGetGuideTarget) {
            return nullptr;
        }
        return owner->getGuideTarget(step.argument);
    }
};

} // namespace

engine::Node* resolveGuideTarget(const GuideTargetPath& path) {
    engine::Node* node = engine::director().runningScene();
    if (node == nullptr || (path.sceneTag != kTagAnyScene && node->tag() != path.sceneTag)) {
        return nullptr;
    }
    // The scene stays alive across a method step that finishes the event.
    const engine::NodePtr scene = node->shared_from_this();
    // With no steps the loop is skipped and the scene itself is the target.
    for (const GuidePathStep& step : path.steps) {
        node = std::visit(StepVisitor{*node}, step);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

engine::Node* guideTouchTarget(engine::Node* node) {
    ui::Widget* root = node != nullptr ? layoutRootOf(*node) : nullptr;
    return root != nullptr ? root : node;
}

void GuideTargetInfo::update(const engine::Node& node, bool first) {
    const engine::Node* parent = node.parent();
    // A node's position is in its parent's space, so the parent converts it; a node without a
    // parent keeps its own numbers.
    position = parent != nullptr ? parent->convertToWorldSpace(node.position()) : node.position();
    size = node.contentSize();
    rect = node.worldBoundingBox();
    if (first) {
        oldPosition = position;
    }
    // Taken anew at each call, unlike the two flags below, which are only looked at until they
    // turn true.
    isTouchEnabled = node.isTouchEnabled();
    if (!isEnabled) {
        const auto* widget = dynamic_cast<const ui::Widget*>(&node);
        // Only widgets can be disabled; any other node counts as enabled at once.
        isEnabled = widget == nullptr || widget->isEnabled();
    }
    if (!isVisible) {
        isVisible = node.isVisibleWithAncestors();
    }
}
