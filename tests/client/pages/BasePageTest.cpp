/*
 * Checks the life of a single page: how its layout is placed, which z-order it gets, when a hide
 * ends in destruction and which atlases go with it. The fixture runs an empty scene first, because
 * pages are added to the running scene. Time passes only through bed.advance, which lets the tests
 * look one frame before and one frame after a change. PlainPage takes a layout path, while
 * TestPage takes a tag and a show kind.
 */
#include "TestPages.h"
#include "client/utils/Layout.h"
#include "platform/engine/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <memory>

namespace {

using test::ClientBed;
using test::PlainPage;
using test::TestPage;

constexpr double kFrame = ClientBed::kFrameSeconds;

class BasePage : public test::ClientTest {
protected:
    void SetUp() override { bed.run(std::make_shared<engine::Scene>()); }

    // Asks the shared frame cache, so it tells whether an atlas is loaded at this moment and not
    // which page loaded it.
    static bool framePresent(const char* name) {
        return engine::spriteFrameCache().spriteFrameByName(name) != nullptr;
    }
};

TEST_F(BasePage, AFittedPageFillsTheWindowAndAnUnfittedOneKeepsItsAuthoredPlace) {
    auto fitted = std::make_shared<PlainPage>("res/UI/test_page.json");
    EXPECT_EQ(fitted->uiFile(), "res/UI/test_page.json");
    EXPECT_EQ(fitted->uiRoot().name(), "pnl_root");
    EXPECT_EQ(fitted->uiRoot().parent(), fitted.get());
    EXPECT_EQ(fitted->uiRoot().contentSize(), (engine::Size{640, 1136}));
    EXPECT_EQ(fitted->uiRoot().anchorPoint(), (engine::Vec2{0.5, 0.5}));
    // With the anchor in the middle, the position is half of the 640 by 1136 window.
    EXPECT_EQ(fitted->uiRoot().position(), (engine::Vec2{320, 568}));
    EXPECT_EQ(fitted->localZOrder(), 3) << "the page takes the root's authored z-order";

    auto card = std::make_shared<PlainPage>("res/UI/test_card.json", false);
    EXPECT_EQ(card->uiRoot().contentSize(), (engine::Size{400, 600}));
    // The card keeps its size and its corner anchor: 120 + 400 + 120 gives 640 and 268 + 600 + 268
    // gives 1136, so it sits centred without being stretched.
    EXPECT_EQ(card->uiRoot().position(), (engine::Vec2{120, 268}));
    EXPECT_EQ(card->uiRoot().anchorPoint(), (engine::Vec2{0, 0}));
}

TEST_F(BasePage, AddedToTheSceneAPageKeepsItsAuthoredZOrderUnlessGivenOne) {
    auto authored = std::make_shared<PlainPage>("res/UI/test_page.json");
    ASSERT_TRUE(authored->addToRunningScene());
    EXPECT_EQ(authored->localZOrder(), 3);

    auto given = std::make_shared<PlainPage>("res/UI/test_page.json");
    ASSERT_TRUE(given->addToRunningScene(7));
    EXPECT_EQ(given->localZOrder(), 7);
}

TEST_F(BasePage, APageWhoseLayoutIsMissingStillShowsHidesAndCloses) {
    test::LogCapture log;
    auto page = std::make_shared<PlainPage>("res/UI/no_such_layout.json");
    EXPECT_TRUE(log.contains("no_such_layout.json"));
    bed.scene()->addChild(page);
    page->showWithType(PageShowType::FadeAndDown);
    bed.advance(0.2);
    page->hideAndDestroy();
    // Without a layout there are no entries to play out, so an exit of 0.2 s is all that is waited
    // for.
    bed.advance(0.2);
    EXPECT_EQ(page->parent(), nullptr);
}

TEST_F(BasePage, HideAndDestroyWaitsForTheExitOfTheShownKind) {
    struct Case {
        PageShowType kind;
        double destroyedAfter;
    };
    // Three ShowContent entries: FadeAndDown takes 0.05 s per entry and 0.2 s more; Move has no
    // exit and goes at the next frame.
    for (const Case c : {Case{PageShowType::FadeAndDown, 0.35}, Case{PageShowType::Move, kFrame}}) {
        auto page = std::make_shared<TestPage>(kTagRechargePage, c.kind);
        page->show();
        ASSERT_EQ(bed.pageTags(), std::vector<int>{kTagRechargePage});
        // Lets the entry finish, so that the hide starts from a page at rest; the sounds so far
        // are then dropped to leave the exact list below to the hide.
        bed.advance(1);
        bed.clearAudio();
        page->hideAndDestroy();
        // For FadeAndDown this stops at 0.35 s less one frame, where 0.35 is 3 * 0.05 + 0.2. For
        // Move it advances by zero, so the page is seen right after the call.
        bed.advance(c.destroyedAfter - kFrame);
        EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagRechargePage}) << "a frame before";
        bed.advance(kFrame);
        EXPECT_TRUE(bed.pageTags().empty());
        EXPECT_TRUE(page->isDestroyed());
        EXPECT_EQ(bed.audioCalls(),
                  std::vector<std::string>{"playEffect res/Sound_Mp3/eft_page_hide.mp3 once"});
    }
}

TEST_F(BasePage, DestroyReleasesTheAtlasesThatItsLayoutLoaded) {
    // On disk beside test_page.json: atlases 1 and 3 only.
    auto page = std::make_shared<PlainPage>("res/UI/test_page.json");
    bed.scene()->addChild(page);
    EXPECT_TRUE(framePresent("page_one.png"));
    EXPECT_TRUE(framePresent("page_three.png"));
    page->destroy();
    // No time is advanced after destroy, so the frames must be gone when the call returns.
    EXPECT_FALSE(framePresent("page_one.png"));
    EXPECT_FALSE(framePresent("page_three.png"));
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(page->isDestroyed());
}

TEST_F(BasePage, DestroyReleasesTheAtlasOfTheDeviceVariantThatWasLoaded) {
    // Has to come before the page is made, because the layout is loaded by the constructor.
    setLayoutFormType("ipad");
    auto page = std::make_shared<PlainPage>("res/UI/test_page.json");
    EXPECT_EQ(page->uiRoot().name(), "pnl_ipad");
    EXPECT_TRUE(framePresent("page_ipad.png"));
    // Shows that the variant was loaded instead of the base layout and not on top of it.
    EXPECT_FALSE(framePresent("page_one.png"));
    page->destroy();
    EXPECT_FALSE(framePresent("page_ipad.png"));
}

TEST_F(BasePage, APageCleanedUpWithItsSceneCountsAsDestroyed) {
    auto page = std::make_shared<TestPage>();
    page->show();
    EXPECT_FALSE(page->isDestroyed());
    // Running another scene cleans up the old one with its children. The test still holds the
    // page, so it can ask it afterwards although destroy was not called.
    bed.run(std::make_shared<engine::Scene>());
    EXPECT_TRUE(page->isDestroyed());
}

} // namespace
