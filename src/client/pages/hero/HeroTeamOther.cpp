/*
 * Shows another player's team in the inherited team view, drawing from the data handed in instead
 * of the player record. setHeroTeamInfo stores that data and viewData turns it into a TeamView of
 * pointers into info_. The view also lifts the hub's marquee while it is open, and the close
 * button puts it back before destroying the view.
 */
#include "client/pages/hero/HeroTeamOther.h"

#include "client/pages/hero/HeroTeamRules.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

namespace {

// The hub's marquee stays readable above the view while it is open.
constexpr int kMarqueeOverViewZ = 12;
constexpr int kMarqueeRestZ = 2;

// Does nothing unless the hub is the running scene, so opening this view over another scene leaves
// the marquee's order alone.
void setHubMarqueeZ(int z) {
    const engine::Scene* running = engine::director().runningScene();
    clsMainScene* hub = GetMainScene();
    if (running != nullptr && running->tag() == kTagMainScene && hub != nullptr) {
        hub->marqueeBar().setLocalZOrder(z);
    }
}

} // namespace

clsHeroTeamOther::clsHeroTeamOther() : clsHeroTeam(Other{}) {
    setWidgetVisible(ui_.get(), "btn_queding", true);
    if (auto* close = getwidget<ui::Button>(ui_.get(), "btn_queding")) {
        addButtonEvent(*close, [this](ui::Widget&) {
            setHubMarqueeZ(kMarqueeRestZ);
            destroy();
        });
    }
    setHubMarqueeZ(kMarqueeOverViewZ);
    choose(1, true);
}

void clsHeroTeamOther::setHeroTeamInfo(OtherTeamInfo info) {
    info_ = std::move(info);
    forgetTeam();
}

// The returned pointers refer to elements of info_, so a view must not be used after
// setHeroTeamInfo replaces them. Of two partners with the same position, or two pieces in one slot
// of a partner, the later in the list wins.
TeamView clsHeroTeamOther::viewData() const {
    TeamView view;
    std::map<int, const OwnedHero*> team;
    for (const OwnedHero& hero : info_.team) {
        team[hero.postion] = &hero;
    }
    view.team = teamDisplayOrder(team, info_.leader ? &*info_.leader : nullptr);
    view.level = info_.leaderLevel.value_or(0);
    view.totalfighting = info_.totalfighting.value_or(0);
    for (const OwnedEquipment& piece : info_.equipments) {
        const EquipmentRow* row = g_equipDataConfig.find(piece.type);
        // Unworn pieces and types without a config row are left out, since the row gives the slot.
        if (piece.heroID != 0 && row != nullptr) {
            view.equipedList[piece.heroID][row->slot] = &piece;
        }
    }
    for (const OwnedTreasure& treasure : info_.treasures) {
        const TreasureRow* row = g_treasureDataConfig.find(treasure.type);
        if (treasure.heroID != 0 && row != nullptr) {
            view.treasuredList[treasure.heroID][row->category] = &treasure;
        }
    }
    view.collection.insert(info_.collection.begin(), info_.collection.end());
    view.heroMatrix = info_.heroMatrix;
    view.leadName = info_.name;
    view.leadClassAttribute = info_.leadClassAttribute.value_or(LeadClassAttribute{});
    return view;
}

void clsHeroTeamOther::show() {
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::Move);
    }
}
