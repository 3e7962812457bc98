/*
 * Exercises the node tree: child order and lookup, coordinate conversion, inherited opacity,
 * colour and visibility, lifecycle hooks, and removal while actions run. The fixture's scene is
 * already running, so nodes added to it enter at once, while tests of plain tree data build loose
 * nodes outside it. Actions advance only through step, which makes positions and callback order
 * exact. The removal tests also watch ownership, using handles that do not keep a node alive.
 */
#include "EngineFixture.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Node.h"
#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::NodePtr;
using test::EngineTest;

using Probe = test::Journaled<Node>;

// Lists the children's tags in the order the parent holds them, so a test can state the expected
// order as plain numbers.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const auto& c : parent.children()) {
        tags.push_back(c->tag());
    }
    return tags;
}

TEST_F(EngineTest, ChildrenAreOrderedByZThenArrivalAndZChangesAtRunTime) {
    auto parent = std::make_shared<Node>();
    parent->addChild(std::make_shared<Node>(), 1, 10);
    parent->addChild(std::make_shared<Node>(), -1, 11);
    parent->addChild(std::make_shared<Node>(), 1, 12);
    parent->addChild(std::make_shared<Node>(), 0, 13);
    // Ascending z gives 11 at -1 and 13 at 0, then 10 and 12, which share z 1 and keep the order
    // they were added in.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{11, 13, 10, 12}));

    // A node whose z is set again goes behind its new equals.
    parent->childByTag(10)->setLocalZOrder(1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{11, 13, 12, 10}));
    parent->childByTag(11)->setLocalZOrder(5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{13, 12, 10, 11}));
}

TEST_F(EngineTest, TagsAndNamesAreFoundAmongDirectChildrenOnly) {
    auto root = std::make_shared<Node>();
    auto panel = std::make_shared<Node>();
    panel->setName("pnl_a");
    auto button = std::make_shared<Node>();
    button->setName("btn_b");
    panel->addChild(button, 0, 7);
    root->addChild(panel);

    // Neither lookup descends: the button is a grandchild of root and stays hidden from it.
    // findByPath goes down one level per name, gives null as soon as a name has no match, and
    // returns the starting node for an empty path.
    EXPECT_EQ(root->childByName("btn_b"), nullptr);
    EXPECT_EQ(root->childByTag(7), nullptr);
    EXPECT_EQ(panel->childByTag(7), button.get());
    EXPECT_EQ(engine::findByPath(root.get(), {"pnl_a", "btn_b"}), button.get());
    EXPECT_EQ(engine::findByPath(root.get(), {"pnl_a", "btn_x"}), nullptr);
    EXPECT_EQ(engine::findByPath(root.get(), {}), root.get());
}

TEST_F(EngineTest, AChildWithAParentIsRefused) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    a->addChild(child);
    // Capturing starts after the first, valid addChild, so the line found below belongs to the
    // refused one. The refusal leaves the child with its old parent and the second parent
    // unchanged.
    test::LogCapture log;
    b->addChild(child);
    EXPECT_TRUE(log.contains("already has a parent"));
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_TRUE(b->children().empty());
}

TEST_F(EngineTest, WorldConversionFollowsPositionAnchorScaleAndRotation) {
    auto parent = box(100, 200, 0, 0);
    parent->setScale(2);
    auto child = box(10, 10, 40, 20);
    child->setAnchorPoint({0.5, 0.5});
    parent->addChild(child);

    // The child's centre sits at its position: (100 + 2 * 10, 200 + 2 * 10).
    const engine::Vec2 centre = child->convertToWorldSpace({20, 10});
    EXPECT_DOUBLE_EQ(centre.x, 120);
    EXPECT_DOUBLE_EQ(centre.y, 220);
    // The 40 by 20 box doubles to 80 by 40 under the parent's scale. Centred on (120, 220), its
    // lower left corner is (80, 200).
    EXPECT_EQ(child->worldBoundingBox(), (engine::Rect{{80, 200}, {80, 40}}));

    // A quarter turn clockwise on screen puts local +x on world -y.
    child->setRotation(90);
    // The point lies 20 to the right of the anchor at (20, 10). The parent's scale makes that 40,
    // and the turn points it downwards: x stays 120 and y becomes 220 - 40 = 180.
    const engine::Vec2 right = child->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 120, 1e-9);
    EXPECT_NEAR(right.y, 180, 1e-9);

    engine::Vec2 local;
    ASSERT_TRUE(child->convertToNodeSpace(right, local));
    EXPECT_NEAR(local.x, 40, 1e-9);
    EXPECT_NEAR(local.y, 10, 1e-9);
    // A scale of zero flattens the node to a point, so the transform has no inverse and the
    // conversion reports failure through its return value.
    child->setScale(0);
    EXPECT_FALSE(child->convertToNodeSpace(right, local));
}

TEST_F(EngineTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    auto grand = std::make_shared<Node>();
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    grand->addChild(parent);
    parent->addChild(child);
    grand->setOpacity(102);
    parent->setOpacity(128);
    child->setOpacity(255);
    // The flag belongs to the node that hands its opacity down, not to the one that receives it.
    // With both flags off the child shows its own 255. The parent's flag brings in 128, and the
    // grandparent's then brings in 102 as well: 128 * 102 / 255 = 51.2.
    EXPECT_DOUBLE_EQ(child->displayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    EXPECT_DOUBLE_EQ(child->displayedOpacity(), 128);
    grand->setCascadeOpacityEnabled(true);
    EXPECT_DOUBLE_EQ(child->displayedOpacity(), 255 * 128.0 / 255 * 102 / 255);

    parent->setColor({255, 0, 128});
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->displayedColor(), (engine::Color3{255, 0, 128}));

    // Values above the range are cut to 255. NaN compares false with every bound, so an ordinary
    // clamp would let it through; it has to end as 0.
    child->setOpacity(300);
    EXPECT_DOUBLE_EQ(child->opacity(), 255);
    child->setOpacity(std::nan(""));
    EXPECT_DOUBLE_EQ(child->opacity(), 0);
}

TEST_F(EngineTest, VisibleWithAncestorsNeedsTheWholeChain) {
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleWithAncestors());
    // isVisible reports the node's own flag, which hiding the parent does not touch.
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleWithAncestors());
}

TEST_F(EngineTest, HooksRunParentFirstOnEnterAndChildrenFirstOnExit) {
    // The probes keep a reference to the journal, so it is declared before them and outlives them.
    // Cleanup runs parent first, unlike exit, and only after the whole subtree has left.
    std::vector<std::string> journal;
    auto parent = std::make_shared<Probe>("p", journal);
    parent->addChild(std::make_shared<Probe>("c", journal));
    scene->addChild(parent);
    parent->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.enter", "c.enter", "c.exit", "p.exit", "p.cleanup", "c.cleanup"}));
}

TEST_F(EngineTest, DetachKeepsActionsForReuseWhileRemoveEndsThem) {
    auto reused = box(0, 0, 0, 0);
    auto removed = box(0, 0, 0, 0);
    scene->addChild(reused);
    scene->addChild(removed);
    reused->runAction(engine::moveBy(1, {100, 0}));
    removed->runAction(engine::moveBy(1, {100, 0}));
    // Half of the one-second move brings both nodes to x = 50 before they leave the scene.
    step(0.5);

    std::vector<std::string> journal;
    reused->detachFromParent();
    removed->removeFromParent();
    EXPECT_EQ(reused->numberOfRunningActions(), 1U);
    EXPECT_EQ(removed->numberOfRunningActions(), 0U);

    // Off the scene the kept action waits; back on it, it goes on where it stood.
    step(0.25);
    EXPECT_DOUBLE_EQ(reused->position().x, 50);
    scene->addChild(reused);
    step(0.5);
    // The 0.25 s spent off the scene does not count: 0.5 s before and 0.5 s after complete the
    // move. The removed node lost its action and stays at 50.
    EXPECT_DOUBLE_EQ(reused->position().x, 100);
    EXPECT_DOUBLE_EQ(removed->position().x, 50);
}

TEST_F(EngineTest, ANodeRemovedInsideItsOwnCallbackDiesAfterTheCallback) {
    auto node = std::make_shared<Node>();
    scene->addChild(node);
    engine::NodeHandle handle = node;
    bool aliveInside = false;
    node->runAction(engine::callFunc([&] {
        handle.lock()->removeFromParent();
        aliveInside = !handle.expired();
    }));
    // With the local pointer gone, the scene is the last visible owner. Removal inside the
    // callback gives that up too, so the step itself must keep the node alive until the callback
    // returns, and release it before step ends.
    node.reset();
    step(0.1);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(EngineTest, RemovingSiblingsFromACallbackLeavesTheWalkIntact) {
    std::vector<int> ran;
    std::vector<NodePtr> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(std::make_shared<Node>());
        scene->addChild(nodes.back(), 0, i);
    }
    nodes[0]->runAction(engine::callFunc([&] {
        ran.push_back(0);
        // Removal ends the siblings' actions in the middle of the step, so their callbacks must
        // not run even though they were due in this same step.
        scene->removeAllChildren();
    }));
    nodes[1]->runAction(engine::callFunc([&] { ran.push_back(1); }));
    nodes[2]->runAction(engine::callFunc([&] { ran.push_back(2); }));
    engine::NodeHandle last = nodes[2];
    // Dropping these owners lets the nodes die once the scene releases them. Otherwise the handle
    // could not show that the step keeps nothing behind.
    nodes.clear();
    step(0.1);
    EXPECT_EQ(ran, std::vector<int>{0});
    EXPECT_TRUE(last.expired());
}

} // namespace
