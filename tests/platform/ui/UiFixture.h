#pragma once

// A running scene over fresh resource folders, with a helper that builds a layout from JSON.

#include "platform/engine/ResourceFixture.h"
#include "platform/ui/LayoutReader.h"
#include "platform/ui/TextInput.h"

#include <gtest/gtest.h>

namespace test {

class UiTest : public ResourceTest {
protected:
    void TearDown() override {
        ui::textInput().detachAll();
        ResourceTest::TearDown();
    }
    // The layout's root, added to the scene; the test fails on any problem of the document.
    ui::WidgetPtr build(const std::string& json) {
        ui::LayoutDocument doc = ui::readLayout(json);
        EXPECT_TRUE(doc.problems.empty()) << doc.problems.front();
        if (doc.root) {
            scene->addChild(doc.root);
        }
        return doc.root;
    }
    static void touch(engine::Vec2 p) { engine::director().touch().touchBegan(p); }
    static void move(engine::Vec2 p) { engine::director().touch().touchMoved(p); }
    static void lift(engine::Vec2 p) { engine::director().touch().touchEnded(p); }
};

} // namespace test
