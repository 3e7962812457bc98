/*
 * Lets the player pick a partner for one line-up position and hands the pick to a listener. The
 * caller sets the position's partner and the listener first, because show() passes that id to the
 * bag for sorting and builds the list at once. Each pick arrives in onChoice, which either refuses
 * it with a tip and stays open, or closes the page and then reports the event with the partner.
 */
#include "client/pages/hero/LineupPicker.h"

#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

namespace {

// Types that differ only in their last two digits share a family: 10203 and 10207 both give 102.
int family(int heroType) {
    return heroType / 100;
}

// A team member other than `except` of the partner's family.
bool familyInTeam(const OwnedHero& hero, InstanceId except) {
    if (!g_User.team) {
        return false;
    }
    for (const auto& [position, member] : *g_User.team) {
        if (member != nullptr && member->id != except && family(member->type) == family(hero.type)) {
            return true;
        }
    }
    return false;
}

} // namespace

clsLineupPicker::clsLineupPicker() : clsBasePage(kLayout) {
    setTag(kTagBagOperationPage);
    setLabelText(ui_.get(), "lbt_standIn", "Stand-in: the partner picker (clsBagOperationPage)", false);
    if (auto* close = getwidget<ui::Button>(ui_.get(), "btn_close")) {
        addButtonEvent(*close, [this](ui::Widget&) { destroy(); });
    }
}

void clsLineupPicker::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    engine::Node* area = getwidget(ui_.get(), "pnl_list");
    bag_ = area != nullptr ? clsHeroBag::create(area->contentSize()) : nullptr;
    if (bag_ != nullptr) {
        area->addChild(bag_, 0, kTagHeroBag);
        bag_->addEventListenerHeroBag(
            {[this](HeroBagEvent event, const OwnedHero& hero) { onChoice(event, hero); }, {}});
        bag_->setSortType(kHeroBagSortTypePosition, topId_);
        bag_->setShowType(kHeroBagShowTypeChanged);
        bag_->setPage(1);
    }
    showWithType(PageShowType::FadeIn);
    // A layout without pnl_list leaves bag_ null and ends in the same tip as an empty list.
    if (bag_ == nullptr || bag_->getHeroCount() == 0) {
        showTips(kTipNothingToList);
    }
}

void clsLineupPicker::onChoice(HeroBagEvent event, const OwnedHero& hero) {
    const bool joins = event == HeroBagEvent::HeroChanged || event == HeroBagEvent::HeroEnqueue;
    // On a change the position's own partner leaves the team, so its family does not count against
    // the new one. On a put-on nobody leaves, and 0 is passed as the exception.
    if (joins && familyInTeam(hero, event == HeroBagEvent::HeroChanged ? topId_ : 0)) {
        showTips(kTipSameFamily);
        return;
    }
    // Closed first: the listener may send the line-up, whose answer redraws under it.
    const Listener listener = listener_;
    // Both copies are locals, so nothing after destroy() reads from the page or from the list that
    // supplied the reference.
    const OwnedHero chosen = hero;
    destroy();
    if (listener) {
        listener(event, chosen);
    }
}
