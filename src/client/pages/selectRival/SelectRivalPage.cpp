/*
 * Lets the player pick whom to rob of one fragment type. Entering asks the server for targets
 * unless the fragment is already owned, and update turns the answer into rows, each with its own
 * copy of its target. A tap goes through rob, which may ask about the player's protection, and
 * then sendRob, which passes the vigour gate before the request leaves. A target is either a
 * keeper or a player, and the same two tests decide this for drawing and for robbing.
 */
#include "client/pages/selectRival/SelectRivalPage.h"

#include "CH/ch_treasureFragment/RobChance.h"
#include "CH/services/RuleServices.h"
#include "client/SendMsg.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/PopupAnimation.h"
#include "client/user/ClientUser.h"
#include "client/user/ReduceGates.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kContent = "pnl_content";
constexpr int kPageZOrder = 1;
// "Robbing a player ends your own protection; go on?"
constexpr int kTipEndsProtection = 400011;

// An id of 0 counts as absent, here and in namesPlayer, so a field that is set but zero names
// nobody.
bool namesKeeper(const RobTargetEntry& target) {
    return target.has_keeperid() && target.keeperid() != 0;
}

bool namesPlayer(const RobTargetEntry& target) {
    return target.has_playerid() && target.playerid() != 0;
}

bool protectionRuns() {
    // Protection ends at the very second of avoidRobTime, and a missing time means there is none.
    return g_User.avoidRobTime && static_cast<double>(*g_User.avoidRobTime) - getClientTime() > 0;
}

// One of the keeper's cards, each non-empty cell with the same chance; none for a keeper
// without cards.
const HeroRow* keeperPortrait(const KeeperRow& keeper) {
    std::vector<int> cards;
    // Empty cells are dropped before the draw: cards 101, 0, 103 leave two candidates, not three
    // with a blank.
    std::ranges::copy_if(keeper.cards, std::back_inserter(cards), [](int type) { return type != 0; });
    if (cards.empty()) {
        return nullptr;
    }
    // The draw runs from 1 to the number of cards and is shifted to an index from 0. The test
    // above keeps it from being asked for a range of 1 to 0.
    return g_heroConfig.find(
        cards[static_cast<std::size_t>(ruleRandom(1, static_cast<int>(cards.size())) - 1)]);
}

void showChance(engine::Node& row, RobChanceLabel label) {
    // The label's number is also the picture's suffix, so one of the four pictures shows and the
    // other three are hidden.
    for (int k = 1; k <= 4; ++k) {
        setWidgetVisible(&row, {"img_wenzi_jilv" + std::to_string(k)}, k == static_cast<int>(label));
    }
}

// The vigour gate first: with enough, the request goes at once; else the gate's purchase, once
// answered, sends it.
void sendRob(const RobTargetEntry& target) {
    robRequest request;
    // Each id is written even when the target lacks it, as 0, so the request has both fields set.
    request.set_keeperid(namesKeeper(target) ? target.keeperid() : 0);
    request.set_playerid(namesPlayer(target) ? target.playerid() : 0);
    // The request is captured by value, because the gate may run this after the function has
    // returned.
    const auto send = [request] {
        sendMsg("robRequest", request, clsSelectRivalPage::kRobAnswer);
    };
    if (checkReduceVigour(clsSelectRivalPage::kRobVigour, send)) {
        send();
    }
}

} // namespace

// The lower bounds are inclusive: 5500 is High, 5499 and 4000 are Fair, 3999 and 2500 are Low,
// 2499 is Lowest. An unknown rate reads as Fair.
RobChanceLabel keeperChanceLabel(std::optional<int> successRate) {
    if (!successRate) {
        return RobChanceLabel::Fair;
    }
    if (*successRate >= 5500) {
        return RobChanceLabel::High;
    }
    if (*successRate >= 4000) {
        return RobChanceLabel::Fair;
    }
    return *successRate >= 2500 ? RobChanceLabel::Low : RobChanceLabel::Lowest;
}

clsSelectRivalPage::clsSelectRivalPage(int fragmentType) : clsBasePage(kLayout), fragmentType_(fragmentType) {
    setTag(kTagActivitySelectRivalPage);
    // No targets exist yet, so this fills in just the vigour; the rows come with update.
    initView();
    if (auto* back = getwidget<ui::Button>(ui_.get(), {kContent, "btn_return"})) {
        back->setTouchEnabled(true);
        addButtonEvent(*back, [this](ui::Widget&) { destroy(); });
    }
    if (auto* change = getwidget<ui::Button>(ui_.get(), {kContent, "btn_change"})) {
        addButtonEvent(*change, [this](ui::Widget&) {
            if (fragmentType_ != 0) {
                requestList(true);
            }
        });
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kContent})) {
        centreInWindow(*panel, windowPopupScale());
    }
}

void clsSelectRivalPage::show() {
    addToRunningScene(kPageZOrder);
}

void clsSelectRivalPage::onEnter() {
    clsBasePage::onEnter();
    // Once the fragment is owned there is nothing left to rob here, as when the page is entered
    // again after a won fight. The page then closes after a short delay and asks for no list.
    if (getChipCount(fragmentType_) > 0) {
        runAction(engine::sequence(engine::delayTime(kCloseDelay), engine::callFunc([this] { destroy(); })));
        return;
    }
    if (fragmentType_ != 0) {
        requestList(false);
    }
}

void clsSelectRivalPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}

void clsSelectRivalPage::update(const google::protobuf::RepeatedPtrField<RobTargetEntry>* targets) {
    // Without a list the rows on screen stay, where an empty list would clear them.
    if (targets != nullptr) {
        initView(targets);
    }
}

void clsSelectRivalPage::updateVigour() {
    setNumberValue(ui_.get(), {kContent, "lba_huoli"},
                   std::to_string(g_User.vigour.value_or(0)) + "/" + std::to_string(VAR_MAX_VIGOUR));
}

int clsSelectRivalPage::getChipCount(int fragmentType) {
    // The first stack of the type gives the count; no stack gives 0.
    const auto stack =
        std::ranges::find_if(g_User.treasuredChipsArray,
                             [fragmentType](const OwnedItem* item) { return item->type == fragmentType; });
    return stack != g_User.treasuredChipsArray.end() ? (*stack)->count : 0;
}

ui::ScrollView* clsSelectRivalPage::list() const {
    return getwidget<ui::ScrollView>(ui_.get(), {kContent, "slv_list"});
}

void clsSelectRivalPage::requestList(bool awaited) {
    robListRequest request;
    request.set_fragmenttype(fragmentType_);
    // The change button names the answer it waits for, while the request on entering does not.
    sendMsg("robListRequest", request, awaited ? kListAnswer : "");
}

// The vigour is refreshed before the early return, so it is right even without a list or a scroll
// view.
void clsSelectRivalPage::initView(const google::protobuf::RepeatedPtrField<RobTargetEntry>* targets) {
    updateVigour();
    ui::ScrollView* scroll = list();
    if (targets == nullptr || scroll == nullptr) {
        return;
    }
    scroll->innerContainer().removeAllChildren();
    scroll->jumpToTop();
    const double width = scroll->contentSize().width;
    double height = 0;
    int placed = 0;
    // Rows are stacked upwards from the bottom edge, so the walk goes from the last target to the
    // first and the server's first one ends on top. The lowest row slides in first.
    for (int k = targets->size() - 1; k >= 0; --k) {
        ui::WidgetPtr row = makeRow(targets->Get(k));
        // A target without a row takes up neither height nor a turn in the stagger, so it leaves
        // no gap.
        if (!row) {
            continue;
        }
        // Named by its place in the server's list, so the tutorial and tests find a target.
        row->setName("pnl_target" + std::to_string(k + 1));
        const engine::Size size = row->contentSize();
        row->setAnchorPoint({0, 0});
        const engine::Vec2 place{(width - size.width) / 2, height};
        row->setPosition(place.x + size.width, place.y);
        row->runAction(engine::sequence(engine::delayTime(kRowStagger * placed),
                                        engine::easeBackOut(engine::moveTo(kRowSlideSeconds, place))));
        scroll->innerContainer().addChild(row);
        height += size.height + kRowGap;
        ++placed;
    }
    // At least the view's own height, even for an empty list.
    scroll->setInnerContainerSize(
        {scroll->contentSize().width, std::max(scroll->contentSize().height, height)});
}

ui::WidgetPtr clsSelectRivalPage::makeRow(const RobTargetEntry& target) {
    // A target with both ids is drawn as a keeper, and one with neither gets no row.
    const bool keeper = namesKeeper(target);
    if (!keeper && !namesPlayer(target)) {
        return nullptr;
    }
    ui::WidgetPtr row = createwidget(kRowLayout);
    if (!row) {
        return nullptr;
    }
    auto* icon = getwidget<ui::Widget>(row.get(), {"img_icon"});
    if (keeper) {
        // A keeper missing from the table still gets a row that can be robbed, with an empty name
        // and the layout's own picture.
        const KeeperRow* keeperRow = g_keeperDataConfig.find(target.keeperid());
        const HeroRow* portrait = keeperRow != nullptr ? keeperPortrait(*keeperRow) : nullptr;
        if (portrait != nullptr && icon != nullptr) {
            loadPackagedIcon(portrait->icon, *icon);
        }
        setLabelText(row.get(), {"img_ditu", "lbt_name"},
                     keeperRow != nullptr ? keeperRow->name : std::string());
        // Keepers are shown at the player's own level. Their chance depends on the fragment type,
        // so it is the same for each keeper in the list.
        setNumberValue(row.get(), {"img_ditu", "img_lv", "lba_lv"}, g_User.getLevel().value_or(0));
        showChance(*row, keeperChanceLabel(ch_keeperRobChance(fragmentType_)));
    } else {
        if (icon != nullptr) {
            loadStoredIcon("icon" + std::to_string(target.playerid()) + ".jpg", *icon,
                           target.has_role() ? std::optional<int>(target.role()) : std::nullopt);
        }
        setLabelText(row.get(), {"img_ditu", "lbt_name"}, target.name(), false);
        setNumberValue(row.get(), {"img_ditu", "img_lv", "lba_lv"}, target.level());
        // For players the label is fixed and is not worked out from a rate.
        showChance(*row, RobChanceLabel::High);
    }
    if (auto* button = getwidget<ui::Button>(row.get(), {"btn_qiangduo"})) {
        // The handler keeps a copy of the target, since the server's list need not live as long as
        // the row.
        addButtonEvent(*button, [this, target](ui::Widget&) { rob(target); });
    }
    return row;
}

void clsSelectRivalPage::rob(const RobTargetEntry& target) {
    // The question comes only before robbing a player while protection runs; a target that also
    // names a keeper counts as a keeper and is robbed without it. Declining sends nothing.
    if (namesPlayer(target) && !namesKeeper(target) && protectionRuns()) {
        showTips(
            kTipEndsProtection, [target] { sendRob(target); }, [] {});
        return;
    }
    sendRob(target);
}
