#include "ReferenceScene.h"

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/ColorLayer.h"
#include "platform/ui/LayoutFile.h"

namespace test {

engine::ScenePtr makeReferenceScene() {
    const engine::Size size{kReferenceWidth, kReferenceHeight};
    engine::director().setFrameSize(size);
    engine::director().setDesignResolution(size, engine::ResolutionPolicy::ExactFit);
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

} // namespace test
