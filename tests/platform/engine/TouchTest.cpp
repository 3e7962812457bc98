/*
 * Feeds points and keys straight into the director's touch and keyboard dispatchers and checks who
 * hears them and in what order. Each touch test hangs nodes under the fixture's scene, sends
 * began, moved and ended by hand or through a tap, and then looks at what the callbacks recorded.
 * Most of them share one journal, so a single comparison proves both which nodes were reached and
 * how their calls interleaved. The journal is not emptied between steps, so a test with a second
 * round clears it first. The keyboard test works the same way with a list of its own.
 */
#include "EngineFixture.h"
#include "platform/engine/TestTouch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using test::EngineTest;

class Touches : public EngineTest {
protected:
    // A touch-enabled box that writes "<label>:<phase>" into the journal.
    NodePtr target(const std::string& label, double x, double y, double w, double h) {
        // The node is not yet in the tree; the caller decides when and at which z it joins,
        // because that order is what many tests measure.
        auto n = box(x, y, w, h);
        n->setName(label);
        n->setTouchEnabled(true);
        // The label is captured by value because the callback runs long after this call has
        // returned.
        n->setTouchCallback([this, label](Node&, TouchPhase phase, const Touch&) {
            // The phase is used as an index, so these names must keep the order of the TouchPhase
            // enumerators. A phase beyond the fourth would read past the array.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            journal.push_back(label + ":" + names[static_cast<int>(phase)]);
        });
        return n;
    }
    // Both calls use the same point with no move between them, so a node that takes the tap
    // normally leaves exactly two entries, began and ended.
    void tap(Vec2 p) {
        director().touch().touchBegan(p);
        director().touch().touchEnded(p);
    }
    std::vector<std::string> journal;
};

TEST_F(Touches, TheFrontmostNodeByZAndTreeOrderTakesTheTouch) {
    auto back = target("back", 0, 0, 100, 100);
    auto front = target("front", 0, 0, 100, 100);
    auto top = target("top", 0, 0, 100, 100);
    // The node with the highest z is added first, so going by insertion order alone would wrongly
    // pick front.
    scene->addChild(top, 5);
    scene->addChild(back, 1);
    scene->addChild(front, 1);
    tap({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"top:began", "top:ended"}));

    // A child draws over its parent, so it is asked first.
    journal.clear();
    // With top gone, the point (15, 15) lies in front and also in its child, which covers 10 to 30
    // on both axes. Only the child reports, so it also keeps the touch from its parent.
    top->removeFromParent();
    auto child = target("child", 10, 10, 20, 20);
    front->addChild(child);
    tap({15, 15});
    EXPECT_EQ(journal, (std::vector<std::string>{"child:began", "child:ended"}));
}

TEST_F(Touches, NonSwallowingNodesLetTheTouchThroughUntilOneSwallows) {
    auto floor = target("floor", 0, 0, 100, 100);
    auto panel = target("panel", 0, 0, 100, 100);
    auto glass = target("glass", 0, 0, 100, 100);
    // All three nodes have the same z, so glass, added last, is asked first. It lets the touch
    // pass to panel, which swallows by default, and floor never hears it. Both takers then get the
    // end of the touch in the order in which they got its beginning.
    glass->setSwallowTouches(false);
    scene->addChild(floor);
    scene->addChild(panel);
    scene->addChild(glass);
    tap({50, 50});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"glass:began", "panel:began", "glass:ended", "panel:ended"}));
}

TEST_F(Touches, HiddenClippedAndMissedNodesAreSkipped) {
    auto under = target("under", 0, 0, 300, 300);
    scene->addChild(under);
    auto hidden = target("hidden", 0, 0, 100, 100);
    hidden->setVisible(false);
    scene->addChild(hidden);
    auto clip = box(0, 0, 50, 50);
    clip->setClippingEnabled(true);
    clip->addChild(target("clipped", 0, 0, 100, 100));
    scene->addChild(clip);

    // The clipped node spans 100 by 100, but its parent shows only 50 by 50. At 75 the point is
    // inside the node and outside the clip, so under gets it; at 25 it is inside both. The hidden
    // node covers both points, lies in front of under and still hears nothing.
    tap({75, 75});
    tap({25, 25});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"under:began", "under:ended", "clipped:began", "clipped:ended"}));
}

TEST_F(Touches, ALiftOutsideThePressedNodeIsACancel) {
    scene->addChild(target("button", 0, 0, 100, 100));
    director().touch().touchBegan({50, 50});
    // The button ends at x = 100, so 150 is outside. It still gets the move, because the touch
    // stays with the node that took its beginning; only the lift is turned from ended into
    // cancelled.
    director().touch().touchMoved({150, 50});
    director().touch().touchEnded({150, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"button:began", "button:moved", "button:cancelled"}));
}

TEST_F(Touches, ATransferredTouchCancelsTheGiverAndFeedsTheTaker) {
    auto list = target("list", 0, 0, 200, 200);
    auto item = target("item", 0, 0, 100, 100);
    scene->addChild(list);
    list->addChild(item);
    director().touch().touchBegan({50, 50});
    // The giver is cancelled during this call. The taker gets no began of its own, so a node that
    // can receive a transfer must cope with a moved as the first phase it sees.
    director().touch().transferTouch(*item, *list);
    director().touch().touchMoved({60, 60});
    director().touch().touchEnded({60, 60});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"item:began", "item:cancelled", "list:moved", "list:ended"}));
}

TEST_F(Touches, ANewListenerReplacesTheOldAndPropagationReachesTheParent) {
    // Records phases through the intercept hook alone and has no touch callback, so whatever it
    // sees was passed up from the child.
    struct Scroller : Node {
        std::vector<TouchPhase> seen;
        void interceptTouch(Node&, TouchPhase phase, const Touch&) override { seen.push_back(phase); }
    };
    auto scroller = std::make_shared<Scroller>();
    scroller->setContentSize({200, 200});
    scroller->setTouchEnabled(true);
    scene->addChild(scroller);
    auto item = target("item", 0, 0, 100, 100);
    item->setPropagateTouches(true);
    scroller->addChild(item);
    // This replaces the callback set by target, which is why no "item:began" appears. The scroller
    // sees Began as well as Ended, so propagation does not depend on what the child's callback
    // does with a phase.
    item->setTouchCallback([this](Node&, TouchPhase phase, const Touch&) {
        if (phase == TouchPhase::Ended) {
            journal.push_back("second");
        }
    });
    tap({50, 50});
    EXPECT_EQ(journal, std::vector<std::string>{"second"});
    EXPECT_EQ(scroller->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(Touches, RawListenersComeFirstByPriorityAndMaySwallow) {
    scene->addChild(target("node", 0, 0, 100, 100));
    RawTouchListener late;
    late.priority = 2;
    late.began = [this](const Touch&) {
        journal.push_back("late");
        // Returning true takes the touch but does not stop it. Without the swallow flag the node
        // behind still gets its began and ended.
        return true;
    };
    RawTouchListener early;
    early.priority = 1;
    early.began = [this](const Touch&) {
        journal.push_back("early");
        return false;
    };
    // Added in the reverse of the expected order, to show that the lower priority number goes
    // first whatever the order of adding.
    director().touch().addRawListener(late);
    const ListenerId earlyId = director().touch().addRawListener(early);
    tap({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "late", "node:began", "node:ended"}));

    journal.clear();
    director().touch().removeRawListener(earlyId);
    RawTouchListener blocker;
    blocker.swallow = true;
    blocker.began = [](const Touch&) {
        return true;
    };
    // Has no area and takes no touches; it is there only to tie the listener's lifetime to a node.
    auto owner = box(0, 0, 0, 0);
    scene->addChild(owner);
    // The blocker keeps its default priority. The empty journal shows that it is asked before late
    // with its 2, and that swallowing shuts out later raw listeners as well as nodes.
    director().touch().addRawListener(blocker, owner.get());
    tap({50, 50});
    EXPECT_TRUE(journal.empty());
    // An owned listener goes with its owner.
    owner->removeFromParent();
    tap({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "node:began", "node:ended"}));
}

TEST_F(Touches, ANodeRemovedByItsOwnTouchCallbackOutlivesTheCallback) {
    auto button = target("button", 0, 0, 100, 100);
    // Watches the node without keeping it alive.
    NodeHandle handle = button;
    bool aliveInside = false;
    button->setTouchCallback([&](Node& n, TouchPhase phase, const Touch&) {
        if (phase == TouchPhase::Ended) {
            n.removeFromParent();
            // Read after the removal, so it is true only if the dispatcher itself holds the node
            // while the callback runs.
            aliveInside = !handle.expired();
        }
    });
    scene->addChild(button);
    // Leaves the scene as the owner. With this local pointer still set, the node would survive in
    // any case and neither check would prove anything.
    button.reset();
    tap({50, 50});
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(handle.expired());
}

TEST_F(Touches, TapByPathReachesTheWidgetOrReportsWhatStoodInFront) {
    auto page = box(0, 0, 640, 1136);
    page->setName("page");
    scene->addChild(page);
    page->addChild(target("btn_ok", 100, 100, 80, 40));
    TapResult result = tapPath(scene.get(), {"page", "btn_ok"});
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.reached);
    EXPECT_EQ(journal, (std::vector<std::string>{"btn_ok:began", "btn_ok:ended"}));

    auto blocker = box(0, 0, 640, 1136);
    blocker->setTouchEnabled(true);
    // Covers the whole page at a higher z. The path still resolves, so found stays true while
    // reached turns false; a wrong name is told apart by found being false.
    scene->addChild(blocker, 20);
    result = tapPath(scene.get(), {"page", "btn_ok"});
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.reached);
    EXPECT_FALSE(tapPath(scene.get(), {"page", "btn_missing"}).found);
}

TEST_F(EngineTest, KeysGoByPriorityUntilConsumedAndEscapeIsBack) {
    std::vector<std::string> heard;
    auto& keys = director().keyboard();
    KeyListener late;
    late.priority = 5;
    late.pressed = [&](Key k) {
        heard.push_back(k == Key::Back ? "late back" : "late other");
        return false;
    };
    keys.addListener(late);
    auto owner = box(0, 0, 0, 0);
    scene->addChild(owner);
    KeyListener early;
    early.priority = 1;
    early.pressed = [&](Key k) {
        heard.push_back(k == Key::Back ? "early back" : "early other");
        // Consumes Back and nothing else. Escape arrives here as Back and stops, so late misses
        // it, while Menu goes on to late.
        return k == Key::Back;
    };
    early.released = [&](Key) {
        heard.push_back("early released");
        return true;
    };
    keys.addListener(early, owner.get());
    keys.keyPressed(Key::Escape);
    keys.keyPressed(Key::Menu);
    keys.keyReleased(Key::Escape);
    EXPECT_EQ(heard, (std::vector<std::string>{"early back", "early other", "late other", "early released"}));

    heard.clear();
    // Detaching the owner silences its listener, so Back now gets through to late, which the first
    // Escape never reached.
    owner->detachFromParent();
    keys.keyPressed(Key::Back);
    EXPECT_EQ(heard, std::vector<std::string>{"late back"});
}

} // namespace
