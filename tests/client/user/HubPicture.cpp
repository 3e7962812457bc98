/*
 * Hides the hub's scrolling marquee text, and does nothing when the hub or the line is absent.
 */
#include "HubPicture.h"

#include "client/scene/main/MainScene.h"

namespace test {

void hideMarqueeLine() {
    if (clsMainScene* hub = GetMainScene()) {
        if (engine::Node* line = hub->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
}

} // namespace test
