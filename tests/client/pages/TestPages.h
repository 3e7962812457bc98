#pragma once

// Pages of the tests' own layout (res/UI/test_page.json): a title in FirstContent, three
// ShowContent entries (the middle one two widgets) or, for Move, the four sides, and a note in
// LastContent.

#include "client/pages/BasePage.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline constexpr const char* kTestPageLayout = "res/UI/test_page.json";

class TestPage : public clsBasePage {
public:
    explicit TestPage(int tag = kTagRechargePage, PageShowType kind = PageShowType::FadeAndDown)
        : clsBasePage(kTestPageLayout), kind_(kind) {
        setTag(tag);
        FirstContent = {widget("img_title")};
        if (kind == PageShowType::Move) {
            ShowContent = {{widget("img_one")},
                           {widget("img_two_a"), widget("img_two_b")},
                           {widget("img_three")},
                           {widget("img_four")}};
        } else {
            ShowContent = {
                widget("img_one"), {widget("img_two_a"), widget("img_two_b")}, widget("img_three")};
        }
        LastContent = {widget("img_note")};
    }

    void show() override {
        if (onShow) {
            onShow(*this);
        }
        addToRunningScene(1);
        showWithType(kind_);
    }
    void hide() override { ++hides; }
    void update() override { ++updates; }

    engine::Node* widget(const std::string& name) const { return getwidget(ui_.get(), name); }

    // Runs first in show(), to see the scene as show() finds it.
    std::function<void(TestPage&)> onShow;
    int hides = 0;
    int updates = 0;

private:
    PageShowType kind_;
};

// A page of any layout, without groups or a show of its own.
class PlainPage : public clsBasePage {
public:
    explicit PlainPage(std::string layout, bool fit = true) : clsBasePage(std::move(layout), fit) {}
    using clsBasePage::addToRunningScene;
};

} // namespace test
