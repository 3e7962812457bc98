// The help page's folding list: one title open at most, its panel under it, the titles below
// moved down by the panel, and a second touch folding it again.

#include "client/pages/setting/HelpPage.h"

#include "SettingFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"

namespace {

// Shows the help page alone on an empty scene, with no login, and checks its folding list through
// node positions, arrows and the page's own open title. A touch goes to a title button, and the
// result is read back from the scroll view's inner container, where the open panel is found by its
// tag. Expected heights are computed from the live title and panel sizes, so they follow the
// layout.
constexpr const char* kList = "pnl_root/slv_bangzhuneirong";

class HelpPageTest : public test::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        bed.run(std::make_shared<engine::Scene>());
        page = std::make_shared<clsHelpPage>();
        page->show();
        bed.advance(0.5);
        // The view belongs to the page's node tree; the fixture's shared pointer to the page keeps
        // this raw pointer valid.
        view = dynamic_cast<ui::ScrollView*>(ui::findPath(page.get(), kList));
        ASSERT_NE(view, nullptr);
    }
    engine::Node* title(int index) const { return ui::findPath(view, "btn_0" + std::to_string(index)); }
    void touch(int index) {
        bed.advance(0.2);
        ASSERT_TRUE(engine::tapNode(*title(index)).reached) << index;
    }
    // True only when the up arrow shows and the down arrow is hidden, so a title showing both
    // counts as not open.
    bool arrowUp(int index) const {
        return ui::findPath(title(index), "img_up")->isVisible() &&
               !ui::findPath(title(index), "img_down")->isVisible();
    }
    // Null while every title is folded, which the tests use as the sign of a closed list.
    engine::Node* panel() const { return view->innerContainer().childByTag(clsHelpPage::kPanelTag); }
    double listHeight() const {
        double sum = 0;
        for (int i = 1; i <= 4; ++i) {
            sum += title(i)->contentSize().height + clsHelpPage::kTitleGap;
        }
        return sum;
    }

    std::shared_ptr<clsHelpPage> page;
    ui::ScrollView* view = nullptr;
};

TEST_F(HelpPageTest, ATitleOpensUnderItselfAndATouchOnTheOpenOneFoldsIt) {
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(arrowUp(i)) << i;
    }
    EXPECT_EQ(page->openTitle(), std::nullopt);

    ASSERT_NO_FATAL_FAILURE(touch(2));
    ASSERT_NE(panel(), nullptr);
    const double h = title(1)->contentSize().height;
    const double p = panel()->contentSize().height;
    // Positions are node centres measured upwards from the bottom. With h 60 and p 200, titles 1
    // to 4 lie 30, 90, 350 and 410 below the top, and the panel's centre lies at 220, between
    // titles 2 and 3.
    const double inner = listHeight() + p;
    EXPECT_DOUBLE_EQ(view->innerContainerSize().height, inner);
    EXPECT_DOUBLE_EQ(title(1)->position().y, inner - h / 2);
    EXPECT_DOUBLE_EQ(title(2)->position().y, inner - h / 2 - h);
    EXPECT_DOUBLE_EQ(title(3)->position().y, inner - h / 2 - 2 * h - p);
    EXPECT_DOUBLE_EQ(title(4)->position().y, inner - h / 2 - 3 * h - p);
    EXPECT_DOUBLE_EQ(panel()->position().y, title(2)->position().y - h / 2 - p / 2);
    EXPECT_TRUE(arrowUp(2));
    EXPECT_EQ(page->openTitle(), 2);

    ASSERT_NO_FATAL_FAILURE(touch(2));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_DOUBLE_EQ(view->innerContainerSize().height, listHeight());
    EXPECT_FALSE(arrowUp(2));
    EXPECT_EQ(page->openTitle(), std::nullopt);
}

TEST_F(HelpPageTest, AnotherTitleTakesThePanelAndTheFirstFolds) {
    ASSERT_NO_FATAL_FAILURE(touch(1));
    ASSERT_NO_FATAL_FAILURE(touch(3));
    // Counted by hand because a lookup by tag yields a single child and would hide a first panel
    // left behind.
    int panels = 0;
    for (const engine::NodePtr& child : view->innerContainer().children()) {
        panels += child->tag() == clsHelpPage::kPanelTag ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(arrowUp(1));
    EXPECT_TRUE(arrowUp(3));
    const double h = title(3)->contentSize().height;
    EXPECT_DOUBLE_EQ(panel()->position().y,
                     title(3)->position().y - h / 2 - panel()->contentSize().height / 2);
    EXPECT_EQ(page->openTitle(), 3);
}

} // namespace
