/*
 * Taps three touchable panels in a running scene and records which handlers act while a whitelist
 * is in force. addUnIntercept installs the list, from one widget or several, and stopIntercept
 * removes it; a blocked touch logs the widget's name and shows a tip.
 */
#include "client/utils/game/TouchWhitelist.h"

#include "client/utils/TouchEvents.h"
#include "platform/ui/Panel.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

namespace {

class TouchWhitelistTest : public test::ClientTest {
protected:
    void SetUp() override {
        bed.run(std::make_shared<engine::Scene>());
        double x = 0;
        for (const char* name : {"btn_a", "btn_b", "btn_c"}) {
            auto button = ui::Panel::create();
            button->setName(name);
            button->setContentSize({100, 100});
            button->setTouchEnabled(true);
            // Panels 100 wide at 0, 200 and 400 do not overlap, so a tap reaches one of them.
            button->setPosition(x, 0);
            x += 200;
            addTouchEndEvent(
                *button, [this, name](ui::Widget&) { taps.push_back(name); }, "");
            bed.scene()->addChild(button);
            buttons.push_back(button);
        }
    }

    // Taps each, 0.2 s apart, and answers the names that acted.
    std::vector<std::string> tapAll() {
        taps.clear();
        for (const char* name : {"btn_a", "btn_b", "btn_c"}) {
            // Keeps each tap clear of the debounce shared by the widgets, which would otherwise
            // look like a block.
            bed.advance(0.2);
            bed.tap(name);
        }
        return taps;
    }

    std::vector<ui::PanelPtr> buttons;
    std::vector<std::string> taps;
};

TEST_F(TouchWhitelistTest, OnlyWhitelistedWidgetsActUntilTheWhitelistIsRemoved) {
    test::LogCapture log;
    addUnIntercept(*buttons[1]);
    EXPECT_EQ(tapAll(), std::vector<std::string>{"btn_b"});
    EXPECT_TRUE(log.contains("事件拦截 btn_a"));
    // Two tips for three taps: btn_a and btn_c were blocked, btn_b was let through.
    EXPECT_EQ(bed.tips().size(), 2u) << "each blocked touch says why";

    addUnIntercept({buttons[0].get(), buttons[2].get()});
    EXPECT_EQ(tapAll(), (std::vector<std::string>{"btn_a", "btn_c"})) << "a new list replaces the old";

    stopIntercept();
    EXPECT_EQ(tapAll(), (std::vector<std::string>{"btn_a", "btn_b", "btn_c"}));
}

} // namespace
