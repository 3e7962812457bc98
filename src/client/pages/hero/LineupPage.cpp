/*
 * Keeps the line-up being edited apart from the one last read from the player record and sends it
 * when the two differ. Partners belong to widgets through heroInfo_, and heros_ says which widget
 * stands at each position, so a swap only has to exchange two entries of heros_. arrangement()
 * joins the two into position order for comparing and sending. Picks change heroInfo_ and save at
 * once, while reset() takes the record's line-up again and puts each widget back in its home
 * place.
 */
#include "client/pages/hero/LineupPage.h"

#include "CH/ch_common/LineupSlots.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/hero/LineupGear.h"
#include "client/user/ClientUser.h"
#include "client/user/PlayerName.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"

#include <algorithm>
#include <string>

#include <heroinfo.pb.h>

namespace {

const std::string kPositionsPanel = "pnl_zhenwei";
const std::array<std::string, 5> kDrawing{"img_shangzhenhuoban", "lbt_shangzhenmingzi", "img_nameBG",
                                          "lba_shangzhendengji", "img_shangzhenzhiye"};

// Index 0 names pnl_weizhi1.
std::string widgetName(int index) {
    return "pnl_weizhi" + std::to_string(index + 1);
}

// The same partners, in any order.
bool samePartners(std::array<std::optional<InstanceId>, clsLineupPage::kPositions> a,
                  std::array<std::optional<InstanceId>, clsLineupPage::kPositions> b) {
    // The arrays are copies, so sorting leaves the callers' order alone. Empty positions sort
    // first and take part in the comparison, so the number of partners must match too.
    std::ranges::sort(a);
    std::ranges::sort(b);
    return a == b;
}

} // namespace

clsLineupPage::clsLineupPage() : clsBasePage(kLayout) {
    setTag(kTagLineupPage);
    engine::Node* panel = getwidget(ui_.get(), kPositionsPanel);
    lastHeros_ = teamArrangement();
    for (int i = 0; i < kPositions; ++i) {
        heros_[i] = i;
        widgets_[i] = getwidget<ui::Widget>(panel, widgetName(i));
        heroInfo_[i] = lastHeros_[i];
        if (widgets_[i] != nullptr) {
            adjustAnchorPointToCenter(*widgets_[i]);
            // Read after the anchor is centred, because reset() restores this point to a widget
            // with that anchor.
            positions_[i] = widgets_[i]->position();
            bindTouches(i);
        }
    }
    ContentEntry left, right;
    for (int i = 0; i < kPositions; ++i) {
        // Positions 1 to 3 slide in with the left group and 4 to 6 with the right, each with its
        // cloud image.
        ContentEntry& side = i < 3 ? left : right;
        side.add(getwidget(ui_.get(), "img_yun" + std::to_string(i + 1))).add(widgets_[i]);
    }
    ContentEntry top;
    for (const char* name : {"img_biaoti", "img_upBG", "img_biaotiwenzi", "img_wenzi_shangzhen"}) {
        top.add(getwidget(ui_.get(), name));
    }
    ShowContent = {left, right, top, ContentEntry(getwidget(ui_.get(), "img_downBG"))};
    update();
}

ui::Widget* clsLineupPage::positionWidget(int position) const {
    return position < 1 || position > kPositions ? nullptr : widgets_[heros_[position - 1]];
}

std::optional<InstanceId> clsLineupPage::heroAt(int position) const {
    // Positions count from 1 and go through heros_: once positions 1 and 2 are swapped, heros_
    // begins 1, 0, and heroAt(1) reads heroInfo_[1].
    return position < 1 || position > kPositions ? std::nullopt : heroInfo_[heros_[position - 1]];
}

clsLineupPage::Arrangement clsLineupPage::teamArrangement() {
    Arrangement team;
    if (g_User.team) {
        for (const auto& [position, hero] : *g_User.team) {
            // Positions outside 1 to 6 are skipped, which keeps the index within the array;
            // positions not in the record stay empty.
            if (position >= 1 && position <= kPositions && hero != nullptr) {
                team[position - 1] = hero->id;
            }
        }
    }
    return team;
}

clsLineupPage::Arrangement clsLineupPage::arrangement() const {
    Arrangement shown;
    for (int i = 0; i < kPositions; ++i) {
        shown[i] = heroInfo_[heros_[i]];
    }
    return shown;
}

void clsLineupPage::drawPosition(int widget) {
    ui::Widget* node = widgets_[widget];
    const OwnedHero* hero = g_User.heroById(heroInfo_[widget]);
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
    if (node == nullptr || row == nullptr) {
        // Only a widget without a partner id is blanked. One whose id has no entry or config row
        // keeps what it last showed.
        if (node != nullptr && !heroInfo_[widget]) {
            for (const std::string& child : kDrawing) {
                setWidgetVisible(node, child, false);
            }
        }
        return;
    }
    for (const std::string& child : kDrawing) {
        setWidgetVisible(node, child, true);
    }
    setWidgetTexture(node, "img_shangzhenhuoban", row->imageBody);
    const auto name = replacePlayerName(row);
    setLabelText(node, "lbt_shangzhenmingzi", name ? name->first : std::string(), false);
    setWidgetColor(node, "lbt_shangzhenmingzi", getHeroNameColor(row->quality));
    setNumberValue(node, "lba_shangzhendengji", hero->level);
    // Jobs count from 1 and the table from 0; a job outside the table leaves the icon as it is.
    if (row->job >= 1 && row->job <= static_cast<int>(VAR_JOB_FILE.size())) {
        setWidgetTexture(node, "img_shangzhenzhiye", VAR_JOB_FILE[row->job - 1][1]);
    }
}

void clsLineupPage::update() {
    curHeroNum_ = 0;
    for (int i = 0; i < kPositions; ++i) {
        drawPosition(i);
        // Counts held ids, whether or not the partner could be drawn.
        if (heroInfo_[i]) {
            ++curHeroNum_;
        }
    }
    maxHeroNum_ = calcOpennedPosNum(g_User.getLevel().value_or(0));
    setNumberValue(ui_.get(), WidgetPath{"img_wenzi_shangzhen", "lba_renshu"},
                   std::to_string(curHeroNum_) + "/" + std::to_string(maxHeroNum_));
}

void clsLineupPage::reset() {
    // Must be read before the loop below, which resets heros_ and so would lose the swap.
    const Arrangement mine = arrangement();
    const Arrangement team = teamArrangement();
    // A swap not sent yet survives the push as long as the push only refreshed the same partners.
    const bool keep = unsent_ && mine != lastHeros_ && samePartners(mine, team);
    for (int i = 0; i < kPositions; ++i) {
        heros_[i] = i;
        if (widgets_[i] != nullptr) {
            widgets_[i]->stopAllActions();
            widgets_[i]->setPosition(positions_[i]);
            widgets_[i]->setScale(1);
            widgets_[i]->setLocalZOrder(0);
        }
        // A kept swap is rewritten in position order to suit the reset heros_: with partners 10
        // and 20 swapped, widget 0 now holds 20 and stands at position 1.
        heroInfo_[i] = keep ? mine[i] : team[i];
    }
    // Set to the record's line-up even when a swap is kept, so saveLineup() still sees a
    // difference and sends it.
    lastHeros_ = team;
    unsent_ = keep;
    // Ends a drag in progress, as its widget has just been put back in its home place.
    dragged_.reset();
    dragOn_ = false;
    update();
}

// lastHeros_ is not touched here; it changes when reset() reads the record again.
void clsLineupPage::saveLineup() {
    const Arrangement shown = arrangement();
    if (shown == lastHeros_) {
        return;
    }
    heroFormationRequest request;
    using Setter = void (heroFormationRequest::*)(std::int64_t);
    // Index 0 sets member 1, matching the position order of arrangement().
    constexpr std::array<Setter, kPositions> kMembers = {
        &heroFormationRequest::set_heromember1, &heroFormationRequest::set_heromember2,
        &heroFormationRequest::set_heromember3, &heroFormationRequest::set_heromember4,
        &heroFormationRequest::set_heromember5, &heroFormationRequest::set_heromember6};
    for (int i = 0; i < kPositions; ++i) {
        // An empty position leaves its field unset instead of sending a zero id.
        if (shown[i]) {
            (request.*kMembers[i])(*shown[i]);
        }
    }
    // From here on reset() takes the record's line-up instead of keeping the local one.
    unsent_ = false;
    sendMsg("heroFormationRequest", request, "heroFormationResponse");
}

void clsLineupPage::onCleanup() {
    // Without a session (the way back to login dropped it) there is no one to save to, and a
    // send would raise the network alert over the login scene.
    if (net) {
        saveLineup();
    }
    clsBasePage::onCleanup();
}

void clsLineupPage::changePosition(int widget) {
    const OwnedHero* old = g_User.heroById(heroInfo_[widget]);
    // The lead partner can be moved by a swap but not replaced or taken off, so the picker does
    // not open for it.
    if (old != nullptr && isLeadHero(old->type)) {
        showTips(kTipLeadStays);
        return;
    }
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeChangeHero);
    // An empty position passes 0, as there is no current partner to put on top.
    picker->setTopItemID(old != nullptr ? old->id : 0);
    // The picker may outlive the tab (the screen closed under it).
    picker->addEventListenerBagOperationPage([page = std::weak_ptr<engine::Node>(weak_from_this()),
                                              widget](HeroBagEvent event, const OwnedHero& picked) {
        if (const auto alive = std::static_pointer_cast<clsLineupPage>(page.lock())) {
            alive->onPick(widget, event, picked);
        }
    });
    picker->show();
}

// The widget index was fixed when the picker opened, and the old partner is read before heroInfo_
// is overwritten, since the gear requests need its id.
void clsLineupPage::onPick(int widget, HeroBagEvent event, const OwnedHero& picked) {
    const std::optional<InstanceId> old = heroInfo_[widget];
    switch (event) {
    case HeroBagEvent::HeroChanged:
        if (old) {
            sendGearMove(*old, picked.id);
        }
        heroInfo_[widget] = picked.id;
        break;
    // A partner put on an empty position takes over no gear, so only the line-up is sent.
    case HeroBagEvent::HeroEnqueue:
        heroInfo_[widget] = picked.id;
        break;
    case HeroBagEvent::HeroDequeue:
        if (old) {
            sendGearRemoval(*old);
        }
        heroInfo_[widget].reset();
        break;
    // Other picker events change nothing and return before the save.
    default:
        return;
    }
    saveLineup();
}
