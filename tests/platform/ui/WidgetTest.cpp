/*
 * Exercises buttons, panels, bars, sliders and check boxes against small generated images and
 * checks what they show, where they sit and what their listeners hear. Widgets come from their
 * create functions or from JSON through build, which also adds the root to the scene; the touched
 * ones must be in the scene first. Touches run through the director, and listeners note phases or
 * values in local vectors. The last test draws one frame and inspects the recorded draw call.
 */
#include "platform/engine/TestTouch.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/WidgetLookup.h"

#include <cmath>

namespace {

using namespace ui;

class Widgets : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The sizes matter below: 100 x 40 gives the buttons their size, and the 200 x 20 bar
        // makes one percent 2 wide.
        for (const char* name : {"normal.png", "pressed.png", "disabled.png"}) {
            write(packed / "ui" / name, png(100, 40));
        }
        write(packed / "ui" / "bar.png", png(200, 20));
    }
    static TextureRef file(const char* name) { return TextureRef::file(std::string("ui/") + name); }
};

TEST_F(Widgets, AButtonShowsItsThreeImagesByTouchBrightAndEnabled) {
    auto button = Button::create(file("normal.png"), file("pressed.png"), file("disabled.png"));
    button->setPosition(200, 200);
    scene->addChild(button);
    EXPECT_EQ(button->contentSize(), (engine::Size{100, 40}));
    EXPECT_EQ(button->state(), ButtonState::Normal);
    // The texture is keyed by its resolved full path, not by the name the button was given.
    EXPECT_EQ(button->renderer().texture()->key, host::fileUtils().fullPathForFilename("ui/normal.png"));

    std::vector<engine::TouchPhase> heard;
    button->addTouchEventListener([&](Widget&, engine::TouchPhase phase) { heard.push_back(phase); });
    touch({200, 200});
    EXPECT_EQ(button->shownTexture(), file("pressed.png"));
    // The finger leaves: the button stops looking pressed, and the lift out there is a cancel.
    move({400, 400});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->state(), ButtonState::Normal);
    lift({400, 400});
    // The move outside still reaches the listener; only the lift turns into Cancelled.
    EXPECT_EQ(heard, (std::vector{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                  engine::TouchPhase::Cancelled}));

    button->setBright(false);
    EXPECT_EQ(button->shownTexture(), file("disabled.png"));
    EXPECT_TRUE(engine::tapNode(*button).reached) << "a button that is not bright still takes touches";
    button->setBright(true);
    // Brightness changes only the look; disabling also stops touches.
    button->setEnabled(false);
    EXPECT_EQ(button->state(), ButtonState::Disabled);
    EXPECT_FALSE(engine::tapNode(*button).reached);

    // Without a pressed image the normal one stays.
    auto plain = Button::create(file("normal.png"));
    scene->addChild(plain);
    touch(plain->convertToWorldSpace({50, 20}));
    EXPECT_EQ(plain->state(), ButtonState::Pressed);
    // State and image are separate: the state is Pressed even though there is no image for it.
    EXPECT_EQ(plain->shownTexture(), file("normal.png"));
    lift(plain->convertToWorldSpace({50, 20}));
}

TEST_F(Widgets, TheStyledFlagAndTheRendererScaleSurviveStateChanges) {
    auto button = Button::create(file("normal.png"), file("pressed.png"));
    scene->addChild(button);
    EXPECT_FALSE(button->isUsedOwnStyle());
    button->setUsedOwnStyle(true);
    EXPECT_TRUE(button->isUsedOwnStyle());
    // The client animates the renderer; pressing and releasing must not undo its scale.
    touch(button->convertToWorldSpace({50, 20}));
    button->renderer().setScale(0.85);
    // Leaving the button ends its pressed state, a change that must leave the scale alone.
    move({1000, 1000});
    EXPECT_DOUBLE_EQ(button->renderer().scale(), 0.85);
    lift({1000, 1000});
    // A given size stretches the image, centred.
    button->setContentSize({200, 80});
    // A new size does set the scale: 200 / 100 = 2 replaces the 0.85, and (100, 40) is half of the
    // new size.
    EXPECT_DOUBLE_EQ(button->renderer().scaleX(), 2);
    EXPECT_EQ(button->renderer().position(), (engine::Vec2{100, 40}));
}

TEST_F(Widgets, TheLayoutPassPlacesChildrenByAlignmentAndMargins) {
    WidgetPtr root = build(R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_root", "size": [640, 1136],
      "children": [
        {"kind": "Panel", "name": "pnl_tl", "size": [100, 50], "layout": {"align": "topLeft", "margin": [10, 20, 0, 0]}},
        {"kind": "Panel", "name": "pnl_br", "size": [100, 50], "anchor": [0.5, 0.5],
         "layout": {"align": "bottomRight", "margin": [0, 0, 30, 40]}},
        {"kind": "Panel", "name": "pnl_mid", "size": [100, 50], "scale": 2, "layout": {"align": "center"},
         "children": [{"kind": "Panel", "name": "pnl_corner", "size": [10, 10], "layout": {"align": "topRight"}}]},
        {"kind": "Panel", "name": "pnl_free", "position": [5, 6], "size": [1, 1]}]}})");
    ASSERT_TRUE(root);
    const auto at = [&](std::string_view path) {
        return findPath(root.get(), path)->position();
    };
    EXPECT_EQ(at("pnl_tl"), (engine::Vec2{10, 1136 - 20 - 50}));
    // The margin order is left, top, right, bottom. With the anchor in the middle, x = 560 puts
    // the right edge at 610, which is 30 from the side, and y = 65 puts the lower edge at 40.
    EXPECT_EQ(at("pnl_br"), (engine::Vec2{640 - 30 - 50, 40 + 25}));
    // Scaled by 2 the panel takes 200 x 100, so x is (640 - 200) / 2 = 220 and y is (1136 - 100) /
    // 2 = 518.
    EXPECT_EQ(at("pnl_mid"), (engine::Vec2{220, 518}));
    // Inside the parent its own unscaled 100 x 50 counts: 100 - 10 and 50 - 10.
    EXPECT_EQ(at("pnl_mid/pnl_corner"), (engine::Vec2{90, 40}));
    EXPECT_EQ(at("pnl_free"), (engine::Vec2{5, 6}));

    // A small phone: the root takes the window's size and the pass runs again.
    root->setContentSize({640, 960});
    static_cast<Panel&>(*root).doLayout();
    EXPECT_EQ(at("pnl_tl"), (engine::Vec2{10, 960 - 20 - 50}));
    EXPECT_EQ(at("pnl_br"), (engine::Vec2{640 - 30 - 50, 40 + 25}));
}

TEST_F(Widgets, BarsSlidersAndCheckBoxesKeepTheirValuesInRange) {
    auto bar = LoadingBar::create(file("bar.png"), 25);
    EXPECT_EQ(bar->contentSize(), (engine::Size{200, 20}));
    EXPECT_EQ(bar->sprite().contentSize(), (engine::Size{50, 20}));
    // NaN needs care, as ordering comparisons with it are false; it ends as 0. The order of the
    // pairs matters: 40 comes last and is the value the direction check uses.
    for (auto [given, kept] :
         std::vector<std::pair<double, double>>{{150, 100}, {-3, 0}, {NAN, 0}, {40, 40}}) {
        bar->setPercent(given);
        EXPECT_EQ(bar->percent(), kept) << given;
    }
    bar->setDirection(FillDirection::RightToLeft);
    // 40 % of 200 is 80, and filling from the right shows the last 80, from 120 on.
    EXPECT_EQ(bar->sprite().textureRect().origin.x, 120);

    auto slider = Slider::create({file("bar.png"), file("bar.png"), file("normal.png"), {}, {}}, 10);
    slider->setPosition(300, 300);
    scene->addChild(slider);
    std::vector<double> told;
    slider->addPercentListener([&](Slider&, double p) { told.push_back(p); });
    const engine::Vec2 origin = slider->convertToWorldSpace({0, 10});
    touch(origin + engine::Vec2{50, 0});
    move(origin + engine::Vec2{500, 0});
    lift(origin + engine::Vec2{500, 0});
    // 50 / 200 is 25 %, 500 is cut to 100, and the lift adds no third entry.
    EXPECT_EQ(told, (std::vector<double>{25, 100}));
    EXPECT_EQ(slider->ball().position().x, 200);

    CheckBoxTextures textures;
    textures.background = file("normal.png");
    textures.cross = file("pressed.png");
    auto box = CheckBox::create(textures);
    scene->addChild(box);
    std::vector<bool> selections;
    box->addSelectionListener([&](CheckBox&, bool on) { selections.push_back(on); });
    engine::tapNode(*box);
    engine::tapNode(*box);
    box->setSelected(true);
    // Only the two taps are told; setSelected changes the box silently.
    EXPECT_EQ(selections, (std::vector<bool>{true, false}));
    EXPECT_EQ(box->shownCross(), file("pressed.png"));
}

TEST_F(Widgets, PanelsFillTheirBackgroundApartFromTheNodeOpacity) {
    WidgetPtr root = build(R"({"layout": 1, "root": {"kind": "Panel", "size": [100, 100],
      "backgroundColor": [0, 0, 0], "backgroundOpacity": 128, "opacity": 128}})");
    ASSERT_TRUE(root);
    render::HeadlessRenderer renderer;
    engine::director().drawFrame(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    EXPECT_EQ(renderer.records()[0].kind, render::DrawKind::Rect);
    // The two opacities multiply: 128 * 128 / 255 = 64.25.
    EXPECT_NEAR(renderer.records()[0].opacity, 64.25, 0.01);
}

} // namespace
