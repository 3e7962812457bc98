// Every path of every stage of the shipped script against the shipped layouts. Name steps are
// walked in the layout of the page the path has reached; child tags follow the table of where
// each page lives. Bag rows, task rows and method steps exist only at run time: the walk
// leaves them to the run-time checks below.

#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/hero/HeroTeam.h"
#include "client/pages/hero/LineupPage.h"
#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/heroAction/RefinePage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/pages/recruit/RecruitPage.h"
#include "client/pages/recruit/RecruitShowPage.h"
#include "client/pages/recruit/RecruitSubPage.h"
#include "client/pages/standIn/StandInScreens.h"
#include "client/pages/task/TaskPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/guide/script/GuideScriptFile.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/WidgetLookup.h"
#include "support/client/ClientBed.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// Where a page lives: a child of the running scene (no owner), or of its owner page, below the
// widget at `parent` of the owner's layout (none: the owner page itself).
struct PagePlace {
    int tag;
    std::string layout;
    std::optional<int> owner;
    std::vector<std::string> parent;
};

std::string standInLayout(int tag) {
    const StandInScreen* screen = standInScreen(tag);
    return screen != nullptr ? screen->layout : "";
}

std::string standInChildLayout(int owner, int tag) {
    for (const StandInChild& child : standInScreen(owner)->children) {
        if (child.tag == tag) {
            return child.layout;
        }
    }
    return "";
}

const std::vector<PagePlace>& pagePlaces() {
    static const std::vector<PagePlace> places{
        {kTagMainScene, clsMainScene::kLayout, std::nullopt, {}},
        {kTagLevelUpPage, clsLevelUpPage::kLayout, std::nullopt, {}},
        {kTagHeroPage, clsHeroPage::kLayout, std::nullopt, {}},
        {kTagRecruitPage, clsRecruitPage::kLayout, kTagHeroPage, {"pnl_xinxi"}},
        {kTagRecruitYuanbao, clsRecruitSubPage::kLayout, kTagRecruitPage, {}},
        {kTagRecruitShowPage, clsRecruitShowPage::kLayout, std::nullopt, {}},
        {kTagHeroInfo, clsHeroInfoPage::kLayout, std::nullopt, {}},
        {kTagLineupPage, clsLineupPage::kLayout, kTagHeroPage, {"pnl_xinxi"}},
        {kTagHeroTeamPage, clsHeroTeam::kLayout, kTagHeroPage, {"pnl_xinxi"}},
        {kTagHeroActionPage, clsHeroActionPage::kLayout, std::nullopt, {}},
        {kTagTrainPage, clsTrainPage::kLayout, kTagHeroActionPage, {"pnl_xinxi"}},
        {kTagEvolvePage, clsEvolvePage::kLayout, kTagHeroActionPage, {"pnl_xinxi"}},
        {kTagRefinePage, clsRefinePage::kLayout, kTagHeroActionPage, {"pnl_xinxi"}},
        {kTagBagOperationPage, clsBagOperationPage::kLayout, std::nullopt, {}},
        {kTagMapPage, standInLayout(kTagMapPage), std::nullopt, {}},
        {kTagLevelPage, standInLayout(kTagLevelPage), std::nullopt, {}},
        {kTagLevelRewardPage, standInLayout(kTagLevelRewardPage), std::nullopt, {}},
        {kTagEquipInfoPage, standInLayout(kTagEquipInfoPage), std::nullopt, {}},
        {kTagEquipActionPage, standInLayout(kTagEquipActionPage), std::nullopt, {}},
        {kTagEquipIntensifyPage,
         standInChildLayout(kTagEquipActionPage, kTagEquipIntensifyPage),
         kTagEquipActionPage,
         {"pnl_xinxi"}},
        {kTagBagPage, standInLayout(kTagBagPage), std::nullopt, {}},
        {kTagCompoundEffect, standInLayout(kTagCompoundEffect), std::nullopt, {}},
        {kTagActivityPage, standInLayout(kTagActivityPage), std::nullopt, {}},
        {kTagActivityCornucopiaPage,
         standInChildLayout(kTagActivityPage, kTagActivityCornucopiaPage),
         kTagActivityPage,
         {"pnl_content"}},
        {kTagActivityGatherSourPage,
         standInChildLayout(kTagActivityPage, kTagActivityGatherSourPage),
         kTagActivityPage,
         {"pnl_content"}},
        {kTagRodeoActionPage, standInLayout(kTagRodeoActionPage), std::nullopt, {}},
        {kTagActivityPvPPage,
         standInChildLayout(kTagRodeoActionPage, kTagActivityPvPPage),
         kTagRodeoActionPage,
         {}},
        {kTagActivityLootPage,
         standInChildLayout(kTagRodeoActionPage, kTagActivityLootPage),
         kTagRodeoActionPage,
         {}},
        {kTagFloorActionPage, standInLayout(kTagFloorActionPage), std::nullopt, {}},
        {kTagFloorPage, standInChildLayout(kTagFloorActionPage, kTagFloorPage), kTagFloorActionPage, {}},
        {kTagTaskPage, clsTaskPage::kLayout, std::nullopt, {}},
    };
    return places;
}

// The paged lists a page carries under their tags: their rows are made from the player's
// records, so what lies below them is checked at run time.
const std::set<int> kRunTimeLists = {kTagHeroBag, kTagEquipmentBag, kTagItemBag};

// What the walk of one path came to.
struct Walk {
    enum Result { Resolves, RunTime, Fails } result = Resolves;
    std::string why;
};

class PathWalker {
public:
    explicit PathWalker(const std::map<std::string, ui::WidgetPtr>& layouts) : layouts_(layouts) {}

    Walk walk(const GuideTargetPath& path) const {
        // The running scene: the hub's layout, or a battle or any scene whose pages are looked
        // up by tag only.
        std::optional<int> page =
            path.sceneTag == kTagMainScene ? std::optional<int>(kTagMainScene) : std::nullopt;
        bool atScene = true;
        std::vector<std::string> widget;
        for (std::size_t i = 0; i < path.steps.size(); ++i) {
            const GuidePathStep& step = path.steps[i];
            const std::string where = "step " + std::to_string(i + 1);
            if (std::holds_alternative<GuideMethodStep>(step)) {
                return {Walk::RunTime, where + ": a method step"};
            }
            if (const int* tag = std::get_if<int>(&step)) {
                // A scroll list's rows (the task page's) are made from the records.
                if (!widget.empty() && widget.back().starts_with("slv_")) {
                    return {Walk::RunTime, where + ": a row of " + widget.back()};
                }
                if (kRunTimeLists.contains(*tag)) {
                    return {Walk::RunTime, where + ": the paged list " + std::to_string(*tag)};
                }
                const PagePlace* place = placeOf(*tag);
                const bool placed =
                    place != nullptr &&
                    (atScene ? !place->owner : place->owner == page && place->parent == widget);
                if (!placed) {
                    return {Walk::Fails, where + ": no child with tag " + std::to_string(*tag) + " there"};
                }
                page = *tag;
                atScene = false;
                widget.clear();
                continue;
            }
            // A name step descends from the layout root of the node reached: a page, not a widget.
            if (!page || !widget.empty()) {
                return {Walk::Fails, where + ": the node there has no layout of its own"};
            }
            const std::vector<std::string> names = std::holds_alternative<std::string>(step)
                                                       ? std::vector<std::string>{std::get<std::string>(step)}
                                                       : std::get<std::vector<std::string>>(step);
            const auto layout = layouts_.find(placeOf(*page)->layout);
            if (layout == layouts_.end() || !layout->second) {
                return {Walk::Fails, where + ": layout " + placeOf(*page)->layout + " does not load"};
            }
            std::string missing;
            if (!names.empty() && ui::findPath(layout->second.get(), names, &missing) == nullptr) {
                return {Walk::Fails, where + ": " + placeOf(*page)->layout + " has no " + missing};
            }
            widget = names;
            atScene = false;
        }
        return {};
    }

    static const PagePlace* placeOf(int tag) {
        for (const PagePlace& place : pagePlaces()) {
            if (place.tag == tag) {
                return &place;
            }
        }
        return nullptr;
    }

private:
    const std::map<std::string, ui::WidgetPtr>& layouts_;
};

struct StageWalk {
    std::string event;
    int stage;
    GuideTargetPath path;
    Walk walk;
};

class GuidePathCheckTest : public ClientTest {
protected:
    std::vector<StageWalk> walkShippedScript() {
        std::map<std::string, ui::WidgetPtr> layouts;
        for (const PagePlace& place : pagePlaces()) {
            if (!layouts.contains(place.layout)) {
                layouts[place.layout] = ui::loadLayout(place.layout).root;
            }
        }
        const PathWalker walker(layouts);
        std::vector<StageWalk> walks;
        for (const auto& event : builtInGuideEvents()) {
            for (int stage = 1; event->getCurrentStage() != nullptr; event->dequeueGuideStage(), ++stage) {
                const GuideTargetPath path =
                    event->getCurrentStage()->targetInfo().value_or(GuideTargetPath{});
                walks.push_back({event->name(), stage, path, walker.walk(path)});
            }
        }
        return walks;
    }
};

TEST_F(GuidePathCheckTest, EveryNamePathOfTheScriptResolvesInTheShippedLayouts) {
    const std::vector<StageWalk> walks = walkShippedScript();
    ASSERT_FALSE(walks.empty()) << "the shipped script reads";
    std::set<std::string> failedEvents;
    for (const StageWalk& walk : walks) {
        // The first stage that fails names the event; later stages of it add nothing.
        if (walk.walk.result == Walk::Fails && failedEvents.insert(walk.event).second) {
            ADD_FAILURE() << walk.event << ", stage " << walk.stage << ", " << walk.walk.why;
        }
    }
}

TEST_F(GuidePathCheckTest, TheWalkTellsAWrongNameAWrongNestingAndAMisplacedTab) {
    const std::map<std::string, ui::WidgetPtr> layouts{
        {clsHeroPage::kLayout, ui::loadLayout(clsHeroPage::kLayout).root},
        {clsLineupPage::kLayout, ui::loadLayout(clsLineupPage::kLayout).root},
        {clsTaskPage::kLayout, ui::loadLayout(clsTaskPage::kLayout).root},
    };
    const PathWalker walker(layouts);
    struct Case {
        GuideTargetPath path;
        Walk::Result result;
    };
    const Case cases[] = {
        {{kTagMainScene,
          {kTagHeroPage, "pnl_xinxi", kTagLineupPage,
           std::vector<std::string>{"pnl_zhenwei", "pnl_weizhi5"}}},
         Walk::Resolves},
        {{kTagMainScene, {kTagHeroPage, std::vector<std::string>{"pnl_huoban", "btn_nothing"}}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, std::vector<std::string>{"btn_zhenrong"}}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, kTagLineupPage}}, Walk::Fails},
        {{kTagMainScene, {kTagLineupPage}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, "pnl_xinxi", "pnl_zhenwei"}}, Walk::Fails},
        {{kTagMainScene,
          {kTagBagOperationPage, kTagHeroBag, std::vector<std::string>{"slv_container", "btn_item1"}}},
         Walk::RunTime},
        {{kTagMainScene, {kTagTaskPage, std::vector<std::string>{"slv_list"}, 1}}, Walk::RunTime},
        {{kTagMainScene, {kTagTaskPage, 1}}, Walk::Fails},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walker.walk(c.path).result, c.result) << walker.walk(c.path).why;
    }
}

} // namespace
} // namespace test
