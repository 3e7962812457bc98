// What the program wires at start-up reaches something: after every module's registration, in
// the program's order, each feature id opens its page, each opener
// hook is installed, and each hub entry and task go-to opens something. Nothing here installs a
// page, opener or resolver: a hook the program leaves empty fails with its name.

#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/pages/PageManager.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/task/TaskPage.h"
#include "client/scene/main/HubEntries.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/script/GuideScriptInstall.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/richtext/RichLinks.h"
#include "client/utils/tips/TipPresenter.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "support/client/ClientBed.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/PlayerRecord.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include <playerinfo.pb.h>

namespace {

// The opener hooks emptied, so that one the program's registrations leave empty stays empty.
void emptyHooks() {
    // Assigning a fresh value empties all the openers the struct holds at once, so an opener added
    // to it later is cleared here as well.
    iconCardOpeners() = {};
    pushPageMakers() = {};
    setRichLinks(nullptr);
    setTipPresenter(nullptr);
    setLoginSceneMaker({});
}

// Starts the program's registrations on the test bed and, for the tests that need it, logs a
// player in to a loopback server with the hub running. The user, the hooks and the guide script
// are shared state that outlives one test, so both ends of the fixture put them back.
class ReachabilityTest : public test::ClientTest {
protected:
    void SetUp() override {
        resetUser();
        // The hooks are emptied before the program starts, never after: the registrations run
        // inside startProgram, and emptying later would wipe what the tests look for.
        emptyHooks();
        ASSERT_NO_FATAL_FAILURE(bed.startProgram());
        DestroyGuideManager();
    }
    void TearDown() override {
        DestroyGuideManager();
        setGuideScript({});
        // The client's side of the connection goes before the server it talks to, and the user
        // data last, once neither is left.
        net.reset();
        server.reset();
        resetUser();
    }

    // A player at the level, logged in, on the hub.
    void logInToHub(int level) {
        // The save is completed first and then moved into the server, so a change to `options`
        // after that move would not reach the role. A fatal assertion in this helper ends only the
        // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        loopback::ServerOptions options;
        options.save = loopback::newRole("青云试剑", 1);
        options.save.prolog = false;
        loopback::lineupLead(options.save)->set_level(level);
        server = std::make_unique<loopback::GameServer>(std::move(options));
        ASSERT_TRUE(test::connectToLoopback(*server));
        ASSERT_TRUE(test::loginToLoopback(*server));
        // The hub is made only once the team has arrived from the server. Being logged in is not
        // enough, since the user data comes in later messages.
        ASSERT_TRUE(test::deliverUntil(*server, [] { return g_User.team.has_value(); }));
        hub = clsMainScene::create();
        bed.run(hub);
        bed.advance(1);
    }

    // The nodes directly under the running scene, taken before an action so that removeAddedSince
    // can tell what the action put there. The pointers serve as identities only and are not
    // dereferenced, so a node that goes away meanwhile does no harm.
    std::set<const engine::Node*> sceneChildren() const {
        std::set<const engine::Node*> children;
        for (const engine::NodePtr& child : bed.scene()->children()) {
            children.insert(child.get());
        }
        return children;
    }
    // Removes what came since `before`; true when anything had.
    bool removeAddedSince(const std::set<const engine::Node*>& before) const {
        // The new nodes are gathered first and removed in a second loop, because removeFromParent
        // changes the child list that the first loop walks. The vector holds owning pointers,
        // which keep each node alive through its own removal. With children {A, B} before and {A,
        // B, C} now, only C goes and the result is true.
        std::vector<engine::NodePtr> added;
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (!before.contains(child.get())) {
                added.push_back(child);
            }
        }
        for (const engine::NodePtr& child : added) {
            child->removeFromParent();
        }
        // The hub's interface is shown again even when nothing was added, so that the next entry
        // or task starts from a visible hub.
        hub->showUI();
        return !added.empty();
    }

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsMainScene> hub;
};

// One expected result: the id, and the tag and class of the page it must open. Tag and class are
// checked separately, so a page of the wrong class that carries the right tag still fails.
struct FeaturePage {
    FunctionPage id;
    int tag;
    const char* pageClass;
    // The partner screen's tab.
    std::optional<HeroSubPage> tab = std::nullopt;
};

// Holds a row for each id the test walks except Faction, which is expected to have no page.
// Several ids may share one page. Where that page is the partner screen, the row also names the
// tab, since tag and class are the same for Recruit as for Matrix.
const FeaturePage kFeaturePages[] = {
    {FunctionPage::EquipmentIntensify, kTagEquipActionPage, "clsEquipActionPage"},
    {FunctionPage::EliteMap, kTagMapPage, "clsMapPage"},
    {FunctionPage::NormalMap, kTagMapPage, "clsMapPage"},
    {FunctionPage::FreeStamina, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::CrazyDrop, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::RoundReward, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::Cornucopia, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::Rank, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::WeaponMake, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::DanMake, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::GatherSour, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::ExpelPiXiu, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::GainTreasureExp, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::GainExpDan, kTagActivityPage, "clsActivityPage"},
    {FunctionPage::HeroTrain, kTagHeroActionPage, "clsHeroActionPage"},
    {FunctionPage::HeroEvolve, kTagHeroActionPage, "clsHeroActionPage"},
    {FunctionPage::HeroRefine, kTagHeroActionPage, "clsHeroActionPage"},
    {FunctionPage::HeroRebirth, kTagHeroActionPage, "clsHeroActionPage"},
    {FunctionPage::MallStore, kTagStoreActionPage, "clsStoreActionPage"},
    {FunctionPage::SoulStore, kTagStoreActionPage, "clsStoreActionPage"},
    {FunctionPage::MysteryStore, kTagStoreActionPage, "clsStoreActionPage"},
    {FunctionPage::PrestigeStore, kTagStoreActionPage, "clsStoreActionPage"},
    {FunctionPage::Team, kTagHeroPage, "clsHeroPage", kHeroSubPageLineup},
    {FunctionPage::Lineup, kTagHeroPage, "clsHeroPage", kHeroSubPageLineup},
    {FunctionPage::Recruit, kTagHeroPage, "clsHeroPage", kHeroSubPageRecruit},
    {FunctionPage::PVP, kTagRodeoActionPage, "clsRodeoActionPage"},
    {FunctionPage::Loot, kTagRodeoActionPage, "clsRodeoActionPage"},
    {FunctionPage::Contest, kTagRodeoActionPage, "clsRodeoActionPage"},
    {FunctionPage::BossBattle, kTagBossBattlePage, "clsBossBattlePage"},
    {FunctionPage::rechargeLimitTime, kTagRechargeLimitTimePage, "clsRechargeLimitTimePage"},
    {FunctionPage::Matrix, kTagHeroPage, "clsHeroPage", kHeroSubPageMatrix},
    {FunctionPage::Mine, kTagRodeoActionPage, "clsRodeoActionPage"},
    {FunctionPage::NewYearAward, kTagNewYearAwardPage, "clsNewYearAwardPage"},
    {FunctionPage::ClanOperation, kTagClanOperationPage, "clsClanOperationPage"},
    {FunctionPage::ClanHome, kTagClanHomePage, "clsClanHomePage"},
    {FunctionPage::WashLead, kTagHeroPage, "clsHeroPage", kHeroSubPageTeam},
};

// The page is of the class: the mangled name holds the class name whole.
bool namesPage(clsBasePage& page, const std::string& pageClass) {
    // typeid on a reference to a polymorphic object gives its real class, not clsBasePage. The
    // mangled form puts the length before the name, so clsMapPage is searched for as
    // "10clsMapPage". The number keeps a longer class that merely begins with the same letters
    // from matching: clsMapPageX would be written with 11.
    return std::string(typeid(page).name()).find(std::to_string(pageClass.size()) + pageClass) !=
           std::string::npos;
}

TEST_F(ReachabilityTest, EveryFeatureIdOpensItsPage) {
    ASSERT_NO_FATAL_FAILURE(logInToHub(80));
    // Walks the enumeration by its integer values, so an id placed between these two ends is
    // tested without being listed here, and fails at the table lookup until it has a row. An id
    // outside the ends is not visited.
    for (int value = static_cast<int>(FunctionPage::EquipmentIntensify);
         value <= static_cast<int>(FunctionPage::Faction); ++value) {
        const auto id = static_cast<FunctionPage>(value);
        SCOPED_TRACE("FunctionPage " + std::to_string(value));
        const PagePtr page = GetPageManager().createFunctionPage(id);
        // Handled before the lookup because Faction has no row, and the assertion there would end
        // the test.
        if (id == FunctionPage::Faction) {
            EXPECT_EQ(page, nullptr) << "Faction has no page";
            continue;
        }
        const auto row = std::ranges::find(kFeaturePages, id, &FeaturePage::id);
        // Fatal, because the row is dereferenced below. A page that fails to open is only
        // recorded, and the loop goes on to report the remaining ids.
        ASSERT_NE(row, std::end(kFeaturePages)) << "the id is missing from the table";
        if (page == nullptr) {
            ADD_FAILURE() << "opens nothing";
            continue;
        }
        EXPECT_EQ(page->tag(), row->tag);
        EXPECT_TRUE(namesPage(*page, row->pageClass)) << "not " << row->pageClass;
        // The page must be asked which tab it stands on. Team and WashLead open the same class
        // with the same tag and differ only here: the first expects the line-up tab, the second
        // the team tab.
        if (row->tab) {
            const auto* screen = dynamic_cast<const clsHeroPage*>(page.get());
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->curPage(), *row->tab);
        }
    }
}

// Puts hooks of different kinds behind one yes-or-no question, with the name to print when the
// answer is no.
struct Hook {
    const char* name;
    std::function<bool()> installed;
};

TEST_F(ReachabilityTest, EveryOpenerHookIsInstalled) {
    // No login is needed, as the registrations in SetUp have already filled the hooks. Callable
    // hooks are tested by their conversion to bool, the resolver and the presenter by comparing a
    // pointer with null.
    const Hook hooks[] = {
        {"iconCardOpeners().heroInfo (the partner card)",
         [] {
             return bool(iconCardOpeners().heroInfo);
         }},
        {"iconCardOpeners().equipInfo (the equipment card)",
         [] {
             return bool(iconCardOpeners().equipInfo);
         }},
        {"richLinks() (the rich-text link resolver)",
         [] {
             return richLinks() != nullptr;
         }},
        {"pushPageMakers().recruitShow",
         [] {
             return bool(pushPageMakers().recruitShow);
         }},
        {"pushPageMakers().otherInfo",
         [] {
             return bool(pushPageMakers().otherInfo);
         }},
        {"pushPageMakers().cdKeyShow",
         [] {
             return bool(pushPageMakers().cdKeyShow);
         }},
        {"tipPresenter()",
         [] {
             return tipPresenter() != nullptr;
         }},
        {"loginSceneMaker()",
         [] {
             return bool(loginSceneMaker());
         }},
    };
    for (const Hook& hook : hooks) {
        // Not fatal, so one run names every hook that is empty.
        EXPECT_TRUE(hook.installed()) << hook.name << " is left empty";
    }
}

TEST_F(ReachabilityTest, TheCardOpenersShowTheirCards) {
    ASSERT_NO_FATAL_FAILURE(logInToHub(80));
    // Calling an empty std::function throws, so both openers are checked before either is used.
    ASSERT_TRUE(iconCardOpeners().heroInfo && iconCardOpeners().equipInfo);
    iconCardOpeners().heroInfo({.type = VAR_LEAD_HERO.front()}, 15);
    EquipCardTarget piece;
    // The first configured piece is taken, so the test depends on no particular equipment id, only
    // on the table not being empty.
    piece.type = g_equipDataConfig.begin()->id;
    piece.level = 1;
    iconCardOpeners().equipInfo(piece, kShowTypeEquip, 15);
    bed.advance(1);
    // Both cards are looked for after both were opened, so the second must not have replaced the
    // first.
    EXPECT_NE(bed.scene()->childByTag(kTagHeroInfo), nullptr);
    EXPECT_NE(bed.scene()->childByTag(kTagEquipInfoPage), nullptr);
}

TEST_F(ReachabilityTest, EveryHubEntryReachesSomething) {
    ASSERT_NO_FATAL_FAILURE(logInToHub(80));
    // Pointers into the two lists are kept rather than copies, so that buildings and buttons pass
    // through one loop.
    std::vector<const HubEntry*> entries;
    for (const auto* list : {&hubBuildings(), &hubButtons()}) {
        for (const HubEntry& entry : *list) {
            entries.push_back(&entry);
        }
    }
    for (const HubEntry* entry : entries) {
        const std::string path = entry->path.text();
        SCOPED_TRACE(path);
        if (!entry->open) {
            EXPECT_EQ(entry->path.names().back(), "img_taoshu") << "only the decoration opens nothing";
            continue;
        }
        const std::set<const engine::Node*> before = sceneChildren();
        // An entry may open something or just fold or unfold the menu. The menu's state is noted
        // beforehand because a toggle may add no child to the scene.
        const bool expanded = hub->menu().isExpanded();
        entry->open(*hub);
        bed.advance(0.5);
        const bool toggled = hub->menu().isExpanded() != expanded;
        // The removal stands on the left of || so that it runs for each entry. The other way
        // round, an entry that toggled the menu would skip it and leave its nodes for the next
        // one.
        EXPECT_TRUE(removeAddedSince(before) || toggled) << path << " reaches nothing";
        if (toggled) {
            // Puts the menu back, so each entry is tried from the same state.
            hub->menu().toggle();
            bed.advance(0.5);
        }
    }
}

TEST_F(ReachabilityTest, EveryTaskGoToReachesAPage) {
    ASSERT_NO_FATAL_FAILURE(logInToHub(80));
    // The robbing go-to wants a treasure fragment.
    ItemBagMsg chips;
    ItemMsg& chip = *chips.add_items();
    chip.set_id(900);
    chip.set_type(g_itemDataConfig.begin()->id);
    chip.set_count(1);
    g_User.updateTreasuredChips(chips);
    int tasks = 0;
    for (const TaskRow& task : g_taskDataConfig) {
        // Tasks of other categories are passed over and not counted.
        if (task.category != VAR_Task_Category_Daily && task.category != VAR_Task_Category_Noraml) {
            continue;
        }
        SCOPED_TRACE("task " + std::to_string(task.id));
        ++tasks;
        const std::set<const engine::Node*> before = sceneChildren();
        // Tips left by an earlier task would otherwise be charged to this one. After the go-to the
        // list must still be empty, so a page that comes together with a tip fails too.
        bed.clearTips();
        clsTaskPage::gotoAimView(task);
        bed.advance(0.5);
        EXPECT_TRUE(removeAddedSince(before)) << "the go-to reaches nothing";
        EXPECT_TRUE(bed.tips().empty());
    }
    // Without this the test would pass on an empty task table or one where the category filter let
    // nothing through.
    EXPECT_GT(tasks, 0);
}

} // namespace
