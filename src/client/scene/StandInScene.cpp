/*
 * Builds a dark layer over the whole window with one centred line of text; create constructs the
 * object and then fills it, so the caller gets a finished scene.
 */
#include "client/scene/StandInScene.h"

#include "client/utils/Resolution.h"
#include "platform/ui/ColorLayer.h"
#include "platform/ui/Labels.h"

std::shared_ptr<clsStandInScene> clsStandInScene::create(std::string text) {
    // Private constructor: make_shared cannot reach it.
    std::shared_ptr<clsStandInScene> scene(new clsStandInScene(std::move(text)));
    scene->build();
    return scene;
}

void clsStandInScene::build() {
    addChild(ui::ColorLayer::create({24, 28, 40}, 255, g_windowsSize));
    auto label = ui::TextLabel::create(text_, "", 28);
    label->setName(kTextName);
    // The width leaves 80 units of the window free, 40 on either side.
    label->setTextAreaSize({g_windowsSize.width - 80, 0});
    label->setTextHorizontalAlignment(engine::TextAlignment::Center);
    label->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    addChild(label);
}
