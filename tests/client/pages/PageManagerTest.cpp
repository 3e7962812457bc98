/*
 * Tests how pages are looked up by tag, how they are queued to open or close when a scene is
 * entered, and how factories for features and tags are registered. Queue tests put a battle scene
 * over the hub, fill the queues and pop the battle, which enters the hub again and makes it work
 * them off. The manager is one shared object, so queues and factories outlive a single call and a
 * test depends on what was added before. Refusals are checked by their effect and mostly by the
 * log line as well.
 */
#include "client/pages/PageManager.h"

#include "TestPages.h"
#include "client/scene/BaseScene.h"
#include "platform/engine/Director.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using test::TestPage;

// Processes the queues on entry, as the hub does.
class HubScene : public clsBaseScene {
protected:
    void onEnter() override {
        // Closing comes first: in the other order, a queued page that shares a tag with a queued
        // close would be shown and then destroyed at once.
        GetPageManager().destroyAllWillDisapperancePages();
        GetPageManager().showAllWillAppearancePages();
    }
};

class PageManager : public test::ClientTest {
protected:
    clsPageManager& manager = GetPageManager();

    // Goes through show, so a scene has to be running already and the page lands on whichever
    // scene that is at the time.
    std::shared_ptr<TestPage> openOnScene(int tag) {
        auto page = std::make_shared<TestPage>(tag);
        page->show();
        return page;
    }

    // The hub runs with a battle pushed over it; popping the battle enters the hub again.
    std::shared_ptr<HubScene> hubUnderBattle() {
        auto hub = std::make_shared<HubScene>();
        bed.run(hub);
        return hub;
    }
    void pushBattle() {
        // The hub stays on the stack beneath, with its pages alive, while lookups now go to the
        // battle. The frame that follows lets the director make the switch.
        engine::director().pushScene(std::make_shared<engine::Scene>());
        bed.advance(test::ClientBed::kFrameSeconds);
    }
    void popBattle() {
        // Entering the hub again calls its onEnter, so both queues have been worked off when this
        // helper returns.
        engine::director().popScene();
        bed.advance(test::ClientBed::kFrameSeconds);
    }
};

TEST_F(PageManager, LookupsFindOnlyPagesOfTheRunningScene) {
    EXPECT_EQ(manager.getPage(kTagRechargePage), nullptr) << "no running scene";
    bed.run(std::make_shared<engine::Scene>());
    // A page without a tag, so that a lookup for kNoTag has something it could wrongly return.
    std::shared_ptr<TestPage> untagged = openOnScene(engine::Node::kNoTag);
    std::shared_ptr<TestPage> page = openOnScene(kTagRechargePage);
    // A plain node under a page's tag: the lookup must check that it found a page and not just a
    // matching number.
    auto notAPage = std::make_shared<engine::Node>();
    bed.scene()->addChild(notAPage, 0, kTagBagPage);

    EXPECT_EQ(manager.getPage(engine::Node::kNoTag), nullptr)
        << "no tag finds nothing, even a page without one";
    EXPECT_EQ(manager.getPage(kTagRechargePage), page.get());
    EXPECT_EQ(manager.getPage(kTagBagPage), nullptr);
    EXPECT_EQ(manager.getPage(kTagHeroPage), nullptr);

    manager.updatePage(kTagRechargePage);
    manager.hidePage(kTagRechargePage);
    // No hero page is open, so these three calls must pass without effect; the counters below show
    // that the recharge page was not touched in their place.
    manager.updatePage(kTagHeroPage);
    manager.hidePage(kTagHeroPage);
    manager.destroyPage(kTagHeroPage);
    EXPECT_EQ(page->updates, 1);
    EXPECT_EQ(page->hides, 1);

    manager.destroyPage(kTagRechargePage);
    EXPECT_TRUE(page->isDestroyed());
    // The untagged page is still there, so only the page asked for was destroyed.
    EXPECT_EQ(bed.pageTags(), std::vector<int>{engine::Node::kNoTag});

    std::shared_ptr<TestPage> closing = openOnScene(kTagRechargePage);
    // Lets the entry finish first, so that the next second belongs to the exit alone.
    bed.advance(1);
    manager.hideAndDestroyPage(kTagRechargePage);
    EXPECT_EQ(manager.getPage(kTagRechargePage), closing.get()) << "still playing its exit";
    bed.advance(1);
    EXPECT_EQ(manager.getPage(kTagRechargePage), nullptr);
}

TEST_F(PageManager, TheHubEntryClosesTheQueuedTagsAndThenOpensTheQueuedPagesInOrder) {
    hubUnderBattle();
    std::shared_ptr<TestPage> level = openOnScene(kTagLevelPage);
    std::shared_ptr<TestPage> map = openOnScene(kTagMapPage);
    pushBattle();

    // Tags are queued and not pages, so whether one is open is looked up only when the queue is
    // worked off.
    manager.addWillDisapperancePageTag(kTagLevelPage);
    manager.addWillDisapperancePageTag(kTagBagPage); // no page of this tag is open: skipped
    manager.addWillDisapperancePageTag(kTagMapPage);
    std::vector<std::vector<int>> openAtShow;
    for (int tag : {kTagHeroPage, kTagRechargePage, kTagStoreActionPage}) {
        auto page = std::make_shared<TestPage>(tag);
        // Records the open pages at the moment of each show. The captures are references, which
        // works because the popped battle runs the shows while these locals still exist.
        page->onShow = [&](TestPage&) {
            openAtShow.push_back(bed.pageTags());
        };
        manager.addWillAppearancePage(page);
    }
    EXPECT_EQ(manager.willAppearancePages().size(), 3u);
    EXPECT_EQ(manager.willDisappearancePageTags(),
              (std::vector<int>{kTagLevelPage, kTagBagPage, kTagMapPage}));
    EXPECT_FALSE(level->isDestroyed()) << "nothing happens before the hub is entered";

    popBattle();
    EXPECT_TRUE(level->isDestroyed());
    EXPECT_TRUE(map->isDestroyed());
    // The first entry is empty, so both queued closes were done before the first show. Each later
    // list holds the pages shown before but not the page being shown, which is not on the scene
    // yet when its hook runs.
    EXPECT_EQ(openAtShow,
              (std::vector<std::vector<int>>{{}, {kTagHeroPage}, {kTagHeroPage, kTagRechargePage}}));
    EXPECT_EQ(bed.pageTags(), (std::vector<int>{kTagHeroPage, kTagRechargePage, kTagStoreActionPage}));
    EXPECT_TRUE(manager.willAppearancePages().empty());
    // Both queues are emptied, so entering the hub another time repeats nothing.
    EXPECT_TRUE(manager.willDisappearancePageTags().empty());
}

TEST_F(PageManager, AQueuedPageReplacesTheOpenPageOfItsTag) {
    hubUnderBattle();
    std::shared_ptr<TestPage> old = openOnScene(kTagHeroPage);
    pushBattle();
    auto fresh = std::make_shared<TestPage>(kTagHeroPage);
    bool oldGoneAtShow = false;
    fresh->onShow = [&](TestPage&) {
        // Evaluated inside the show, as a check afterwards could not tell whether the old page
        // went before or after the new one came.
        oldGoneAtShow = old->isDestroyed() && manager.getPage(kTagHeroPage) == nullptr;
    };
    manager.addWillAppearancePage(fresh);

    popBattle();
    EXPECT_TRUE(oldGoneAtShow) << "the open page is destroyed before the queued one's show runs";
    EXPECT_EQ(manager.getPage(kTagHeroPage), fresh.get());
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagHeroPage});
}

TEST_F(PageManager, OfTwoQueuedPagesWithOneTagOnlyTheFirstIsShown) {
    hubUnderBattle();
    pushBattle();
    test::LogCapture log;
    auto first = std::make_shared<TestPage>(kTagHeroPage);
    auto second = std::make_shared<TestPage>(kTagHeroPage);
    manager.addWillAppearancePage(first);
    manager.addWillAppearancePage(second);
    EXPECT_TRUE(log.contains("[WARN] addWillAppearancePage: a page of tag 8001 is queued already"));
    ASSERT_EQ(manager.willAppearancePages().size(), 1u);

    popBattle();
    EXPECT_EQ(manager.getPage(kTagHeroPage), first.get());
    // The refused page was not attached anywhere; the test holds it on its own.
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(PageManager, APageThatIsOpenOrDestroyedIsNotQueued) {
    bed.run(std::make_shared<engine::Scene>());
    // Three pages that may not be queued: none at all, one that is on a scene already and one that
    // was destroyed before.
    manager.addWillAppearancePage(nullptr);
    manager.addWillAppearancePage(openOnScene(kTagHeroPage));
    auto destroyed = std::make_shared<TestPage>(kTagRechargePage);
    destroyed->destroy();
    manager.addWillAppearancePage(destroyed);
    EXPECT_TRUE(manager.willAppearancePages().empty());
}

TEST_F(PageManager, APageDestroyedWhileQueuedIsNeverShown) {
    hubUnderBattle();
    pushBattle();
    auto destroyed = std::make_shared<TestPage>(kTagHeroPage);
    auto goneWithTheBattle = std::make_shared<TestPage>(kTagRechargePage);
    auto kept = std::make_shared<TestPage>(kTagStoreActionPage);
    int shows = 0;
    for (const auto& page : {destroyed, goneWithTheBattle, kept}) {
        // Counts the shows of all three pages in one number, which is why it is set back to zero
        // after the show over the battle.
        page->onShow = [&](TestPage&) {
            ++shows;
        };
        manager.addWillAppearancePage(page);
    }
    // Destroyed after it was queued, so the check made on queueing cannot catch it; the state has
    // to be looked at again when the queue is worked off.
    destroyed->destroy();
    // Shown over the battle after all, and cleaned up when the battle is popped.
    goneWithTheBattle->show();
    // Forgets the show just made. From here only the kept page may count, which makes 1.
    shows = 0;

    test::LogCapture log;
    // Cleans up the battle scene and the page on it, then enters the hub, which finds two of its
    // three queued pages gone.
    popBattle();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagStoreActionPage});
    EXPECT_TRUE(log.contains("was destroyed or shown since it was queued"));
    EXPECT_TRUE(manager.willAppearancePages().empty());
}

TEST_F(PageManager, EveryFeatureOpensNothingUntilItsPageIsRegistered) {
    bed.run(std::make_shared<engine::Scene>());
    // Runs through the ids from 1 to 37. The last one, Faction, gets a different message because
    // no page can be registered for it.
    for (int value = 1; value <= 37; ++value) {
        const auto id = static_cast<FunctionPage>(value);
        SCOPED_TRACE(value);
        test::LogCapture log;
        EXPECT_EQ(manager.createFunctionPage(id), nullptr);
        manager.showFunctionPage(id);
        // The factory call returns null here, and queueing null must leave the queue empty.
        manager.addWillAppearancePage(manager.createFunctionPage(id));
        const std::string why = id == FunctionPage::Faction ? " has no page" : " is not registered";
        EXPECT_TRUE(log.contains("createFunctionPage: FunctionPage " + std::to_string(value) + why));
    }
    EXPECT_TRUE(bed.pageTags().empty());
    EXPECT_TRUE(manager.willAppearancePages().empty());
}

TEST_F(PageManager, ARegisteredFeatureBuildsItsPageWhichShowOrTheQueueOpens) {
    bed.run(std::make_shared<engine::Scene>());
    int built = 0;
    ASSERT_TRUE(manager.registerFunctionPage(FunctionPage::Rank, [&] {
        // Counts the factory calls to show that a page is made anew each time: create makes 1,
        // show makes 2 and the create for the queue makes 3.
        ++built;
        return std::make_shared<TestPage>(kTagActivityPage);
    }));

    PagePtr page = manager.createFunctionPage(FunctionPage::Rank);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tag(), kTagActivityPage);
    EXPECT_EQ(page->parent(), nullptr) << "built, not shown";
    // Registering Rank must not make another id available.
    EXPECT_EQ(manager.createFunctionPage(FunctionPage::RoundReward), nullptr);

    manager.showFunctionPage(FunctionPage::Rank);
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagActivityPage});
    EXPECT_EQ(built, 2);

    manager.addWillAppearancePage(manager.createFunctionPage(FunctionPage::Rank));
    // Called directly instead of through the hub; the open page of the same tag is replaced in the
    // same way.
    manager.showAllWillAppearancePages();
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagActivityPage}) << "the queued page replaced the open one";
    EXPECT_EQ(built, 3);
}

TEST_F(PageManager, RegistrationRefusesIdsWithoutAPageAndASecondFactory) {
    test::LogCapture log;
    const auto factory = [] {
        return std::make_shared<TestPage>(kTagHeroPage);
    };
    EXPECT_FALSE(manager.registerFunctionPage(FunctionPage::Faction, factory));
    // 0 and 38 lie just outside the range of ids from 1 to 37.
    EXPECT_FALSE(manager.registerFunctionPage(static_cast<FunctionPage>(0), factory));
    EXPECT_FALSE(manager.registerFunctionPage(static_cast<FunctionPage>(38), factory));
    // An empty factory is refused at registration, so it cannot fail later when a page is wanted.
    // The id stays free, as the successful registration of Team below shows.
    EXPECT_FALSE(manager.registerFunctionPage(FunctionPage::Team, PageFactory{}));
    EXPECT_TRUE(log.contains("registerFunctionPage: FunctionPage 37 has no page"));
    EXPECT_TRUE(log.contains("registerFunctionPage: no factory given for FunctionPage 23"));
    EXPECT_EQ(manager.createFunctionPage(FunctionPage::Faction), nullptr);

    ASSERT_TRUE(manager.registerFunctionPage(FunctionPage::Team, factory));
    // This factory builds a page with another tag, so the tag of the page created afterwards tells
    // which of the two was kept.
    EXPECT_FALSE(manager.registerFunctionPage(FunctionPage::Team,
                                              [] { return std::make_shared<TestPage>(kTagBagPage); }));
    EXPECT_TRUE(log.contains("registerFunctionPage: FunctionPage 23 is registered already"));
    EXPECT_EQ(manager.createFunctionPage(FunctionPage::Team)->tag(), kTagHeroPage)
        << "the first factory stays";
}

TEST_F(PageManager, PagesWithoutAFeatureIdComeFromTheFactoryOfTheirTag) {
    bed.run(std::make_shared<engine::Scene>());
    test::LogCapture log;
    const auto factory = [] {
        return std::make_shared<TestPage>(kTagTaskPage);
    };
    // kNoTag cannot be looked up, so no factory may be kept under it.
    EXPECT_FALSE(manager.registerTagPage(engine::Node::kNoTag, factory));
    EXPECT_FALSE(manager.registerTagPage(kTagTaskPage, PageFactory{}));
    ASSERT_TRUE(manager.registerTagPage(kTagTaskPage, factory));
    // Even the same factory is refused a second time: the tag decides, not what is registered for
    // it.
    EXPECT_FALSE(manager.registerTagPage(kTagTaskPage, factory));
    EXPECT_TRUE(log.contains("registerTagPage: page tag 601 is registered already"));

    EXPECT_EQ(manager.createTagPage(kTagRankPage), nullptr);
    EXPECT_TRUE(log.contains("createTagPage: page tag 602 is not registered"));
    manager.showTagPage(kTagTaskPage);
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagTaskPage});

    // Drops the registered factories as well, so whoever resets the manager has to register the
    // pages again.
    manager.reset();
    EXPECT_EQ(manager.createTagPage(kTagTaskPage), nullptr);
}

} // namespace
