#pragma once

// A fresh director running one empty scene; every test drives it with virtual time.

#include "platform/engine/Director.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

// A node (or scene) that records its enter, exit and cleanup hooks into a shared journal.
template <class Base>
class Journaled : public Base {
public:
    Journaled(std::string label, std::vector<std::string>& journal)
        : label_(std::move(label)), journal_(journal) {}

protected:
    void onEnter() override { journal_.push_back(label_ + ".enter"); }
    void onExit() override { journal_.push_back(label_ + ".exit"); }
    void onCleanup() override { journal_.push_back(label_ + ".cleanup"); }

private:
    std::string label_;
    std::vector<std::string>& journal_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::director().reset();
        scene = std::make_shared<engine::Scene>();
        engine::director().runWithScene(scene);
        engine::director().step(0);
    }
    void TearDown() override { engine::director().reset(); }

    static void step(double dt) { engine::director().step(dt); }
    // A node of the given size at the given place, anchored at its lower left corner.
    static engine::NodePtr box(double x, double y, double w, double h) {
        auto n = std::make_shared<engine::Node>();
        n->setPosition(x, y);
        n->setContentSize({w, h});
        return n;
    }

    engine::ScenePtr scene;
};

} // namespace test
