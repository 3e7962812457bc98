// Every stage of the shipped script whose path the static walk leaves to run time, resolved on
// the real screen it needs, built over a player record that gives the rows: the bag picker as
// the page of the stage before opens it, the inventory with partner fragments, the task page
// on the tab the stage before chose, the level-up page at the stage's level and the first
// campaign battle, whose story lineup holds the lead and a 417xx partner.

#include "GuidePathWalk.h"
#include "UserFixture.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/PageManager.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/inventory/BagPage.h"
#include "client/pages/task/TaskPage.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/GuideTarget.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <playerinfo.pb.h>

namespace test {
namespace {

constexpr InstanceId kLead = 1, kTrained = 2, kPartner = 3, kBench = 4, kSpare = 5;
constexpr InstanceId kWeapon = 31, kFragments = 41;
// The first battle's story lineup, fought while the record holds no checkpoint, holds the
// partner 41700.
constexpr int kFirstCheckpoint = 10101;
constexpr int kStoryPartner = 41700;
constexpr double kBattleSeed = 7;

std::string describe(const GuidePathStep& step) {
    if (const int* tag = std::get_if<int>(&step)) {
        return "the child with tag " + std::to_string(*tag);
    }
    if (const auto* name = std::get_if<std::string>(&step)) {
        return *name;
    }
    if (const auto* method = std::get_if<GuideMethodStep>(&step)) {
        return method->method + "(" + std::to_string(method->argument) + ")";
    }
    std::string names;
    for (const std::string& name : std::get<std::vector<std::string>>(step)) {
        names += (names.empty() ? "" : "/") + name;
    }
    return names.empty() ? "{}" : names;
}

// The first step after which the path finds nothing on the running screens.
std::string firstMissing(const GuideTargetPath& path) {
    GuideTargetPath prefix{path.sceneTag, {}};
    if (resolveGuideTarget(prefix) == nullptr) {
        return "the running scene is not " + std::to_string(path.sceneTag);
    }
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
        prefix.steps.push_back(path.steps[i]);
        if (resolveGuideTarget(prefix) == nullptr) {
            return "step " + std::to_string(i + 1) + ", " + describe(path.steps[i]);
        }
    }
    return "nothing";
}

class GuidePathRunTimeTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        pushRecord(1);
    }

    void TearDown() override {
        battle.reset();
        DestroyGuideManager();
        UserTest::TearDown();
    }

    // The lead and two partners in the team; two more on the bench; an unworn weapon; enough
    // fragments of a partner to combine.
    void pushRecord(int leadLevel) {
        const std::vector<int> partners = partnerTypes();
        pushHeroes([&](HeroBagMsg& bag) {
            addHero(bag, kLead, VAR_LEAD_HERO[0], 1, leadLevel);
            addHero(bag, kTrained, partners[0], 2, 5);
            addHero(bag, kPartner, partners[2], 3, 5);
            addHero(bag, kBench, partners[3], 0, 5);
            addHero(bag, kSpare, partners[4], 0, 5);
        });
        asynInfo gear;
        EquipMsg& weapon = *gear.mutable_equipinfo()->add_items();
        weapon.set_id(kWeapon);
        weapon.set_type(
            firstRow(g_equipDataConfig, [](const EquipmentRow& row) { return row.slot == VAR_EQUIP_WUQI; }));
        weapon.set_lev(1);
        const HeroRow* made = nullptr;
        const ItemRow& fragment = itemWhere([&](const ItemRow& row) {
            made = g_heroConfig.find(static_cast<int>(row.value));
            return row.category == static_cast<int>(Enum_ItemCategory::Hero_Fragment) && made != nullptr;
        });
        if (made != nullptr) {
            addStack(*gear.mutable_herofragmentinfo(), kFragments, fragment.id, made->fragmentCount);
        }
        push(gear);
    }

    void runScene(int tag) {
        auto scene = std::make_shared<engine::Scene>();
        if (tag != kTagAnyScene) {
            scene->setTag(tag);
        }
        bed.run(scene);
    }

    // What the path must reach on the screen built: that node (none: any node), shown now or
    // only later.
    struct Expected {
        engine::Node* node = nullptr;
        bool shown = true;
    };
    // Each builder makes the screen of the stage.
    using Builder = Expected (GuidePathRunTimeTest::*)(const StageWalk& stage,
                                                       const GuideTargetPath& previous);

    // The picker, as the page whose tap the stage before guided opens it.
    Expected openPicker(const StageWalk&, const GuideTargetPath& previous) {
        int opener = 0;
        for (const GuidePathStep& step : previous.steps) {
            if (const int* tag = std::get_if<int>(&step)) {
                opener = *tag;
            }
        }
        std::shared_ptr<clsBagOperationPage> picker;
        switch (opener) {
        case kTagLineupPage: // an empty position
            picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeChangeHero);
            break;
        case kTagTrainPage:
        case kTagEvolvePage: // the partner on the tab
            picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEvolve);
            picker->setTopItemID(kTrained);
            picker->setIgnoreData(std::vector<OwnedHero>{g_User.heros.at(kLead)});
            break;
        case kTagHeroTeamPage: // the empty weapon slot
            picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEquipmentWear);
            picker->setEquipSlot(VAR_EQUIP_WUQI);
            break;
        default:
            ADD_FAILURE() << "no picker is known for the page " << opener << " of the stage before";
            return {};
        }
        runScene(kTagMainScene);
        picker->show();
        bed.advance(1);
        return {};
    }

    // The inventory on the partner fragments, the sub-tab the stage before tapped (a tab's list
    // is made on its first showing).
    Expected openInventory(const StageWalk&, const GuideTargetPath&) {
        runScene(kTagMainScene);
        GetPageManager().showTagPage(kTagBagPage);
        bed.advance(1);
        if (auto* inventory = dynamic_cast<clsBagPage*>(GetPageManager().getPage(kTagBagPage))) {
            inventory->showBag(kBagTypeHeroChip);
            bed.advance(1);
        }
        return {};
    }

    // The task page, then the tab the stage before tapped.
    Expected openTaskPage(const StageWalk&, const GuideTargetPath& previous) {
        runScene(kTagMainScene);
        std::make_shared<clsTaskPage>()->show();
        bed.advance(1);
        if (engine::Node* tab = resolveGuideTarget(previous)) {
            EXPECT_TRUE(engine::tapNode(*tab).reached);
            bed.advance(1);
        }
        return {};
    }

    Expected showLevelUp(const StageWalk& stage, const GuideTargetPath&) {
        const int level = std::get<GuideMethodStep>(stage.path.steps[stage.walk.step]).argument;
        pushRecord(level);
        runScene(kTagAnyScene);
        auto page = clsLevelUpPage::create({kLead, level - 1, level, 30, 42, 5, 6});
        page->show();
        bed.advance(1);
        return {page->btn_qianwang()};
    }

    // The first campaign battle; the path reaches the skill button of the lead's card (argument
    // 0) or of the story partner's, which shows once the card's gauge is full.
    Expected enterBattle(const StageWalk& stage, const GuideTargetPath&) {
        const std::map<int, int> heroOf{{0, VAR_LEAD_HERO[0]}, {kStoryPartner, kStoryPartner}};
        const int argument = std::get<GuideMethodStep>(stage.path.steps[stage.walk.step]).argument;
        auto simulation = std::make_shared<clsPvEBattle>();
        simulation->C_init(kFirstCheckpoint, kBattleSeed, battlePlayerOf(g_User));
        g_User.battle = simulation;
        battle = clsBattlescene::create<clsBattlescenePVE>();
        bed.run(battle);
        const auto hero = heroOf.find(argument);
        for (const auto& [cell, card] : battle->battleObjects) {
            if (hero != heroOf.end() && cell > clsBattlescene::kSideSize && card->data != nullptr &&
                card->data->id == hero->second) {
                return {card->btn_skill(), false};
            }
        }
        ADD_FAILURE() << "the team has no card for the argument " << argument;
        return {};
    }

    // The screens by the node the run-time step is taken from.
    static const std::map<int, Builder>& builders() {
        using T = GuidePathRunTimeTest;
        static const std::map<int, Builder> table{
            {kTagBagOperationPage, &T::openPicker}, {kTagBagPage, &T::openInventory},
            {kTagTaskPage, &T::openTaskPage},       {kTagLevelUpPage, &T::showLevelUp},
            {kTagBattleScene, &T::enterBattle},
        };
        return table;
    }

    std::shared_ptr<clsBattlescene> battle;
};

TEST_F(GuidePathRunTimeTest, EveryRunTimePathOfTheScriptReachesItsNodeOnTheRealScreen) {
    const std::vector<StageWalk> walks = walkShippedScript();
    int checked = 0;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        const StageWalk& stage = walks[i];
        if (stage.walk.result != Walk::RunTime) {
            continue;
        }
        const std::string where = stage.event + ", stage " + std::to_string(stage.stage) + ": ";
        const auto builder = builders().find(stage.walk.at);
        if (builder == builders().end()) {
            ADD_FAILURE() << where << "no screen is built for " << stage.walk.why;
            continue;
        }
        const GuideTargetPath previous =
            i > 0 && walks[i - 1].event == stage.event ? walks[i - 1].path : GuideTargetPath{};
        const Expected expected = (this->*builder->second)(stage, previous);
        engine::Node* target = resolveGuideTarget(stage.path);
        ++checked;
        if (target == nullptr) {
            ADD_FAILURE() << where << "nothing at " << firstMissing(stage.path);
            continue;
        }
        if (expected.shown) {
            EXPECT_TRUE(target->isVisibleWithAncestors()) << where << "the target is hidden";
        }
        if (expected.node != nullptr) {
            EXPECT_EQ(target, expected.node) << where << "the path reaches another node";
        }
    }
    EXPECT_GT(checked, 0) << "the walk leaves no stage to run time";
}

} // namespace
} // namespace test
