#include "ReferenceScene.h"

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/ColorLayer.h"
#include "platform/ui/LayoutFile.h"

namespace test {

namespace {

void useReferenceSize() {
    const engine::Size size{kReferenceWidth, kReferenceHeight};
    engine::director().setFrameSize(size);
    engine::director().setDesignResolution(size, engine::ResolutionPolicy::ExactFit);
}

// A clipping node at (x, y) cut by "art/circle.png" (opaque to radius 24, fading out by 32)
// scaled by `scale`.
std::shared_ptr<engine::ClippingNode> circleClip(double x, double y, double scale, double threshold,
                                                 bool inverted) {
    auto circle = engine::Sprite::create("art/circle.png");
    circle->setScale(scale);
    auto clip = engine::ClippingNode::create(circle);
    clip->setPosition(x, y);
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    return clip;
}

} // namespace

engine::ScenePtr makeReferenceScene() {
    useReferenceSize();
    ui::LoadedLayout layout = ui::loadLayout("scene.json");
    if (!layout.root || !layout.problems.empty()) {
        return nullptr;
    }
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(layout.root);
    // A dimming layer over the lower left, and a checker cut to the shape of a smaller image.
    scene->addChild(ui::ColorLayer::create({0, 0, 0}, 96, {50, 40}));
    auto clip = engine::ClippingNode::create(engine::Sprite::create("art/button.png"));
    clip->setPosition(110, 20);
    auto cut = engine::Sprite::create("art/checker.png");
    cut->setScale(3);
    clip->addChild(cut);
    scene->addChild(clip);
    return scene;
}

engine::ScenePtr makeShapesScene() {
    useReferenceSize();
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(ui::ColorLayer::create({24, 32, 64}, 255));

    // A checker in a circle of radius 28 (the threshold halves the fading rim); inside it a
    // yellow veil everywhere but a small circle.
    auto shape = circleClip(60, 100, 1.5, 0.5, false);
    auto checker = engine::Sprite::create("art/checker.png");
    checker->setScale(7);
    shape->addChild(checker);
    auto hole = circleClip(0, 0, 0.6, 0, true);
    auto veil = ui::ColorLayer::create({255, 220, 0}, 160, {120, 120});
    veil->setPosition(-60, -60);
    hole->addChild(veil);
    shape->addChild(hole);
    scene->addChild(shape);

    // A red layer over the right with a round hole showing what lies below.
    auto cut = circleClip(180, 100, 1, 0, true);
    auto red = ui::ColorLayer::create({200, 40, 40}, 255, {110, 90});
    red->setPosition(-55, -45);
    cut->addChild(red);
    scene->addChild(cut);

    auto text =
        engine::Label::createWithBMFont("招募是获得伙伴的\n主要途径 Abc 123", "res/Fonts/tishiwenzi.fnt");
    text->setPosition(120, 24);
    text->setColor({255, 230, 160});
    scene->addChild(text);
    return scene;
}

} // namespace test
