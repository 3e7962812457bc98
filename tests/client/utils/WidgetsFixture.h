#pragma once

// The bed running a scene with the test layout res/UI/test_widgets.json (buttons, an image,
// labels, a bar and a scroll view), its images written as real (headless) PNGs.

#include "client/utils/Layout.h"
#include "support/client/ClientBed.h"

namespace test {

class WidgetsTest : public ClientTest {
protected:
    void SetUp() override {
        bed.writeImage("res/UI/test_button.png", 120, 60);
        bed.writeImage("res/UI/test_icon.png", 80, 80);
        bed.writeImage("res/UI/test_digits.png", 240, 30);
        auto scene = std::make_shared<engine::Scene>();
        root = createwidget("res/UI/test_widgets.json");
        ASSERT_TRUE(root);
        scene->addChild(root);
        bed.run(scene);
    }

    ui::WidgetPtr root;
};

} // namespace test
