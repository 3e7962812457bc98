// The fighting-power pop-up after player pushes.

#include "client/user/FightingPopup.h"

#include "UserFixture.h"
#include "client/pages/BasePage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Panel.h"

#include <optional>
#include <string>

namespace {

using test::UserTest;

constexpr auto kNormal = Enum_FightingShowType::Normal;

// Finds the pop-up by its tag in the running scene and returns null when none is showing, so the
// tests also use it to check that it is gone.
engine::Node* popup() {
    return engine::director().runningScene()->childByTag(kTagFightingShow);
}

// Reads through popup() without a test, so a pop-up must be showing. Returns null if it has no
// digits among its children.
const engine::LabelAtlas* popupDigits() {
    for (const engine::NodePtr& child : popup()->children()) {
        if (auto* digits = dynamic_cast<const engine::LabelAtlas*>(child.get())) {
            return digits;
        }
    }
    return nullptr;
}

// The hero page, with the line-up tab in its "pnl_xinxi" when asked.
class HeroPage : public clsBasePage {
public:
    HeroPage() : clsBasePage("res/UI/none.json") {
        setTag(kTagHeroPage);
        auto panel = ui::Panel::create();
        panel->setName("pnl_xinxi");
        // A plain pointer for the two methods below; the panel itself is kept alive by the page's
        // root, to which it is added next.
        tabs = panel.get();
        uiRoot().addChild(panel);
    }
    // An empty node is enough, since the tag alone marks the line-up view as open.
    void openLineup() { tabs->addChild(std::make_shared<engine::Node>(), 0, kTagLineupPage); }
    void closeLineup() { tabs->removeChildByTag(kTagLineupPage); }
    engine::Node* tabs;
};

class FightingPopupTest : public UserTest {
protected:
    // Sends the total and the show kind in one push, because the kind says how that change is to
    // be shown.
    static void pushFighting(std::int64_t total, Enum_FightingShowType kind) {
        pushPlayer([&](PlayerInfoMsg& info) {
            info.set_totalfighting(total);
            info.set_showfightingflags(static_cast<int>(kind));
        });
    }
};

TEST_F(FightingPopupTest, ChangesAreShownByTheShowKindAndRemembered) {
    struct Step {
        std::int64_t total;
        Enum_FightingShowType kind;
        std::optional<std::string> shown; // the digits, or no pop-up
        const char* atlas;
    };
    // The digits give the size of the change behind a colon, and the atlas gives its direction:
    // 1500 to 1650 shows ":150" in one, 1650 to 1600 shows ":50" in the other. The silent step to
    // 1700 is still remembered, so 1800 shows 100 and not 200.
    const Step steps[] = {
        {1500, kNormal, std::nullopt, ""}, // the first push after login only takes the value
        {1650, kNormal, ":150", "res/UI/shuzi/lba_zhanlijia.png"},
        {1600, kNormal, ":50", "res/UI/shuzi/lba_zhanlijian.png"},
        {1600, kNormal, std::nullopt, ""},
        {1700, Enum_FightingShowType::None, std::nullopt, ""}, // accepted silently
        {1800, Enum_FightingShowType::ChageHero, ":100", "res/UI/shuzi/lba_zhanlijia.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.total);
        pushFighting(step.total, step.kind);
        // The total is taken over in each step, also where nothing is shown.
        EXPECT_EQ(g_User.totalfightingSelf, step.total);
        ASSERT_EQ(popup() != nullptr, step.shown.has_value());
        if (step.shown) {
            ASSERT_NE(popupDigits(), nullptr);
            EXPECT_EQ(popupDigits()->string(), *step.shown);
            EXPECT_EQ(popupDigits()->charMapFile(), step.atlas);
            EXPECT_EQ(engine::director().runningScene()->childByTag(kTagFightingShow)->localZOrder(), 999);
        }
        // Long enough for the pop-up to finish, so the next step starts from a scene without one.
        bed.advance(1.7);
        EXPECT_EQ(popup(), nullptr) << "the pop-up removes itself";
    }
}

// A change that is held back does not touch the remembered total, so the next pop-up covers
// everything since the last accepted value.
TEST_F(FightingPopupTest, TheOpenLineupViewHoldsNormalChangesBackUntilItCloses) {
    auto page = std::make_shared<HeroPage>();
    engine::director().runningScene()->addChild(page);
    pushFighting(1500, kNormal);
    page->openLineup();
    pushFighting(1650, kNormal);
    pushFighting(1700, kNormal);
    EXPECT_EQ(popup(), nullptr);
    // Still the first total: 1650 and 1700 were held back. The Collection push of 1750 therefore
    // shows 250 and becomes the new base.
    EXPECT_EQ(g_User.totalfightingSelf, 1500);
    pushFighting(1750, Enum_FightingShowType::Collection);
    ASSERT_NE(popup(), nullptr) << "only Normal changes wait for the view";
    EXPECT_EQ(popupDigits()->string(), ":250");
    bed.advance(1.7);

    pushFighting(1800, kNormal);
    page->closeLineup();
    // The push of 1800 was held back as well, so this one counts from 1750 and shows 150.
    pushFighting(1900, kNormal);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popupDigits()->string(), ":150") << "the whole change since the last shown value";
}

// Calls the pop-up directly, the second time while the first is still playing after 0.3 seconds.
TEST_F(FightingPopupTest, ANewPopupReplacesTheOneStillPlaying) {
    showTotalFighting(10, true, kNormal);
    bed.advance(0.3);
    showTotalFighting(20, false, Enum_FightingShowType::Collection);
    // Counts the children by tag, since a lookup by tag returns a single node and would not reveal
    // a second pop-up.
    int shown = 0;
    for (const engine::NodePtr& child : engine::director().runningScene()->children()) {
        shown += child->tag() == kTagFightingShow ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popupDigits()->string(), ":20");
    EXPECT_EQ(popup()->children().size(), 3U) << "the title, the digits and the collection banner";
    // The new pop-up begins its own animation, invisible and at 0.6 of its size, and reaches full
    // size and opacity within 0.3 seconds.
    EXPECT_EQ(popup()->opacity(), 0);
    EXPECT_DOUBLE_EQ(popup()->scaleX(), 0.6);
    bed.advance(0.3);
    EXPECT_DOUBLE_EQ(popup()->scaleX(), 1);
    EXPECT_EQ(popup()->opacity(), 255);
}

} // namespace
