/*
 * Checks tutorial paths against layout files alone, with no scene running. A fixed table says
 * which layout each page has and where it hangs; the walker follows a path step by step through
 * that table and the loaded widget trees, and ends with one of three results. The script walk
 * loads each layout in the table, then drains the built-in events stage by stage and records a
 * result for each. The walker only borrows the layouts, while the results hold their own copies of
 * names and paths and can outlive them.
 */
#include "GuidePathWalk.h"

#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activity/wealth/CornucopiaSubPage.h"
#include "client/pages/activityTrials/GatherSourSubPage.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/campaign/level/LevelPage.h"
#include "client/pages/campaign/worldMap/LevelRewardPage.h"
#include "client/pages/campaign/worldMap/MapPage.h"
#include "client/pages/equipInfo/EquipInfoPage.h"
#include "client/pages/floor/FloorActionPage.h"
#include "client/pages/floor/FloorPage.h"
#include "client/pages/forge/EquipActionPage.h"
#include "client/pages/forge/EquipIntensifyPage.h"
#include "client/pages/forge/TreasureIntensifyPage.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/hero/HeroTeam.h"
#include "client/pages/hero/LineupPage.h"
#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/heroAction/RefinePage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/pages/inventory/BagPage.h"
#include "client/pages/loot/LootActivityPage.h"
#include "client/pages/recruit/RecruitPage.h"
#include "client/pages/recruit/RecruitShowPage.h"
#include "client/pages/recruit/RecruitSubPage.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "client/pages/rodeo/arena/PvpActivityPage.h"
#include "client/pages/task/TaskPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/guide/script/GuideScriptFile.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/WidgetLookup.h"

#include <set>

namespace test {
namespace {

// The paged lists a page carries under their tags: their rows are made from the player's
// records, so what lies below them is checked at run time.
const std::set<int> kRunTimeLists = {kTagHeroBag, kTagEquipmentBag, kTagItemBag};

} // namespace

// A page that is missing here, or has the wrong owner or parent, makes each path step onto it
// fail, so the table has to change together with the place a page is attached. The vector is built
// on the first call and then kept, which lets placeOf hand out pointers into it.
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
        {kTagMapPage, clsMapPage::kLayout, std::nullopt, {}},
        {kTagLevelPage, clsLevelPage::kLayout, std::nullopt, {}},
        {kTagLevelRewardPage, clsLevelRewardPage::kLayout, std::nullopt, {}},
        {kTagEquipInfoPage, clsEquipInfoPage::kEquipLayout, std::nullopt, {}},
        {kTagEquipActionPage, clsEquipActionPage::kLayout, std::nullopt, {}},
        {kTagEquipIntensifyPage, clsEquipIntensifyPage::kLayout, kTagEquipActionPage, {"pnl_xinxi"}},
        {kTagTreasureIntensifyPage, clsTreasureIntensifyPage::kLayout, kTagEquipActionPage, {"pnl_xinxi"}},
        {kTagBagPage, clsBagPage::kLayout, std::nullopt, {}},
        // Built in code, not from a layout: a path ends at its tag.
        {kTagCompoundEffect, "", std::nullopt, {}},
        {kTagActivityPage, clsActivityPage::kLayout, std::nullopt, {}},
        {kTagActivityCornucopiaPage, clsCornucopiaSubPage::kLayout, kTagActivityPage, {"pnl_content"}},
        {kTagActivityGatherSourPage, clsGatherSourSubPage::kLayout, kTagActivityPage, {"pnl_content"}},
        {kTagRodeoActionPage, clsRodeoActionPage::kLayout, std::nullopt, {}},
        {kTagActivityPvPPage, clsPvpActivityPage::kLayout, kTagRodeoActionPage, {}},
        {kTagActivityLootPage, clsLootActivityPage::kLayout, kTagRodeoActionPage, {}},
        {kTagFloorActionPage, clsFloorActionPage::kLayout, std::nullopt, {}},
        // In the shell's "pnl_xinxi"; the tutorial names it straight after the shell, which finds
        // its tab pages in its content panel.
        {kTagFloorPage, clsFloorPage::kLayout, kTagFloorActionPage, {}},
        {kTagTaskPage, clsTaskPage::kLayout, std::nullopt, {}},
    };
    return places;
}

// Three variables describe the position: the page whose layout is current, the widget names
// descended since that page, and whether the path is still at the scene. A tag step moves to a
// page and clears the names; a name step sets them. The first step that does not fit ends the
// walk.
Walk PathWalker::walk(const GuideTargetPath& path) const {
    // The running scene: the hub's layout, or a battle or any scene whose pages are looked
    // up by tag only.
    std::optional<int> page =
        path.sceneTag == kTagMainScene ? std::optional<int>(kTagMainScene) : std::nullopt;
    // Cleared by the first step taken, by name or by tag, because from then on a page without an
    // owner is no longer a direct child of the place reached.
    bool atScene = true;
    std::vector<std::string> widget;
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
        const GuidePathStep& step = path.steps[i];
        const std::string where = "step " + std::to_string(i + 1);
        // When no page is reached, the scene's tag stands in: a method step straight after
        // kTagBattleScene gives step 0 and that scene as the node it is taken from.
        const auto runTime = [&](const std::string& what) {
            return Walk{Walk::RunTime, where + ": " + what, i, page.value_or(path.sceneTag)};
        };
        // Handled first, so that the name code further down only has to tell one name from a list
        // of names.
        if (std::holds_alternative<GuideMethodStep>(step)) {
            return runTime("a method step");
        }
        if (const int* tag = std::get_if<int>(&step)) {
            // A scroll list's rows (the task page's) are made from the records.
            if (!widget.empty() && widget.back().starts_with("slv_")) {
                // This comes before the table lookup because the number is a row of the list, not
                // a page tag: "slv_list" followed by 1 stops here.
                return runTime("a row of " + widget.back());
            }
            // The page is left unchanged, so the result names the page that carries the list.
            // Where on that page the list hangs is not checked.
            if (kRunTimeLists.contains(*tag)) {
                return runTime("the paged list " + std::to_string(*tag));
            }
            const PagePlace* place = placeOf(*tag);
            // From the scene only pages without an owner fit. Elsewhere both the owner and the
            // exact widget names must match: kTagLineupPage fits after kTagHeroPage and
            // "pnl_xinxi", but not straight after kTagHeroPage.
            const bool placed = place != nullptr &&
                                (atScene ? !place->owner : place->owner == page && place->parent == widget);
            if (!placed) {
                return {Walk::Fails, where + ": no child with tag " + std::to_string(*tag) + " there"};
            }
            // The child becomes the new origin. Names left over from the owner's layout would make
            // the next step look misplaced.
            page = *tag;
            atScene = false;
            widget.clear();
            continue;
        }
        // A name step descends from the layout root of the node reached: a page, not a widget.
        if (!page || !widget.empty()) {
            return {Walk::Fails, where + ": the node there has no layout of its own"};
        }
        // A single name is treated as a list of one, so both forms share the lookup. Tag and
        // method steps have already been dealt with, so the last std::get cannot throw.
        const std::vector<std::string> names = std::holds_alternative<std::string>(step)
                                                   ? std::vector<std::string>{std::get<std::string>(step)}
                                                   : std::get<std::vector<std::string>>(step);
        // placeOf cannot return null here: the page is either the hub, which is in the table, or a
        // tag that was found there a moment ago.
        const auto layout = layouts_.find(placeOf(*page)->layout);
        if (layout == layouts_.end() || !layout->second) {
            return {Walk::Fails, where + ": layout " + placeOf(*page)->layout + " does not load"};
        }
        std::string missing;
        // An empty list means the page's own root, so there is nothing to look up and the names
        // stay empty. A later tag step then matches places with no parent widget.
        if (!names.empty() && ui::findPath(layout->second.get(), names, &missing) == nullptr) {
            return {Walk::Fails, where + ": " + placeOf(*page)->layout + " has no " + missing};
        }
        widget = names;
        atScene = false;
    }
    // A default Walk is Resolves, which is also the answer for a path with no steps.
    return {};
}

// The first entry with the tag wins, so a second entry for the same tag would have no effect.
const PagePlace* PathWalker::placeOf(int tag) {
    for (const PagePlace& place : pagePlaces()) {
        if (place.tag == tag) {
            return &place;
        }
    }
    return nullptr;
}

std::vector<StageWalk> walkShippedScript() {
    Layouts layouts;
    for (const PagePlace& place : pagePlaces()) {
        // Layouts are keyed by file, so pages that share one load it once. A root that comes back
        // null is stored as well, and the walk reports it when a name step needs it.
        if (!layouts.contains(place.layout)) {
            layouts[place.layout] = ui::loadLayout(place.layout).root;
        }
    }
    const PathWalker walker(layouts);
    std::vector<StageWalk> walks;
    for (const auto& event : builtInGuideEvents()) {
        // Taking stages off the head empties the event as it is read. Stages count from 1 here, as
        // in the messages of the tests.
        for (int stage = 1; event->getCurrentStage() != nullptr; event->dequeueGuideStage(), ++stage) {
            // The path is copied before the loop drops the stage. A stage without a target gets an
            // empty path, which resolves.
            const GuideTargetPath path = event->getCurrentStage()->targetInfo().value_or(GuideTargetPath{});
            walks.push_back({event->name(), stage, path, walker.walk(path)});
        }
    }
    return walks;
}

} // namespace test
