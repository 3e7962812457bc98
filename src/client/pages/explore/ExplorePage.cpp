/*
 * Plays the outcome of an exploration on a board and keeps a count and a clock beside it.
 * controlShow turns the answer into timed steps; each step fills the board through showContent and
 * then animates it through showEffect. Independently, tickTime runs once in the constructor and
 * then every second from onEnter, reading the player's count and cooldown from g_User. Both paths
 * write the same count label: the steps from countdown_, the tick only when the player's count
 * differs from exploreCount_.
 */
#include "client/pages/explore/ExplorePage.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/award/AwardRows.h"
#include "client/pages/explore/ExploreLines.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Effects.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <activity.pb.h>

using engine::callFunc;
using engine::delayTime;
using engine::fadeIn;
using engine::sequence;

namespace {

constexpr const char* kBackground = "pnl_bg";
constexpr const char* kBoard = "img_ditu";
const WidgetPath kText{"img_ditu", "lbt_wenzi"};
const WidgetPath kSpeaker{"img_ditu", "lbt_name"};
const WidgetPath kPortrait{"img_ditu", "img_card"};
const WidgetPath kCount{"img_ditu", "lbt_cishu"};
const WidgetPath kClock{"img_ditu", "lbt_shijian"};
const WidgetPath kClockCaption{"img_ditu", "lbt_wenzi2"};
const WidgetPath kSweep{"img_ditu", "btn_oneKey"};

constexpr const char* kDefaultColour = "#FFD7B46A";
constexpr const char* kMaleLead = "res/Cards/zhujuenan1.png";
constexpr const char* kFemaleLead = "res/Cards/zhujuenv1.png";
constexpr double kBoardFade = 0.1;
constexpr double kTextFade = 0.1;
constexpr double kPortraitFromScale = 1.4;
constexpr double kCloseDelay = 0.03;
constexpr double kTickSeconds = 1;
// The reward slots: the icon's scale and z-order and the slot's entry (the pop-ups come
// kAwardGap apart).
constexpr double kIconScale = 0.6;
constexpr int kIconZOrder = 2;
// A slot appears at three times its size and shrinks to 1 within kSlotGrow; each further slot
// starts kSlotGap later.
constexpr double kSlotFromScale = 3;
constexpr double kSlotGap = 0.4;
constexpr double kSlotGrow = 0.1;
constexpr double kEaseRate = 2;

// Places count from 1, so the first award goes to pnl_icon1.
std::string slotName(std::size_t place) {
    return "pnl_icon" + std::to_string(place);
}

} // namespace

clsExplorePage::clsExplorePage() : clsBasePage(kLayout) {
    setTag(kTagExplorePage);
    if (auto* label = getwidget<ui::Widget>(ui_.get(), kText)) {
        const engine::Size size = label->contentSize();
        // The rich text lies inside the plain label and takes over its area, pinned to the top
        // left corner. It stays null when the layout has no such label, which showContent checks
        // for.
        richText_ = clsRichText::create(size);
        richText_->setAnchorPoint({0, 1});
        richText_->setPosition(0, size.height);
        label->addChild(richText_);
        // Lets the fade that showEffect runs on the label reach the rich text, which is its child.
        label->setCascadeOpacityEnabled(true);
        // The label's own text is blanked so that it does not show behind the rich text; the label
        // stays hidden until showEffect reveals it.
        setLabelText(ui_.get(), kText, "", false);
        label->setVisible(false);
    }
    if (auto* background = getwidget<ui::Widget>(ui_.get(), kBackground)) {
        addTouchEndEvent(*background, [this](ui::Widget&) {
            if (isTouchEvent_) {
                close();
            }
        });
    }
    if (auto* sweepButton = getwidget<ui::Button>(ui_.get(), kSweep)) {
        addButtonEvent(*sweepButton, [this](ui::Widget&) { sweep(); });
    }
    exploreCount_ = g_User.exploreCount.value_or(0);
    // Drawn here explicitly because the tick draws the count only on a change, and exploreCount_
    // already equals it.
    showCount(exploreCount_);
    tickTime();
    setLocalZOrder(kZOrder);
}

// The clock is bound to the page, which only the scene's hold keeps alive: it starts when the
// page first enters.
void clsExplorePage::onEnter() {
    clsBasePage::onEnter();
    // The handle guards against a second clock if the page enters again while one is running.
    if (scheduleID_ == engine::EntryHandle{}) {
        scheduleID_ = schedule([this](double) { tickTime(); }, kTickSeconds);
    }
}

void clsExplorePage::show() {
    addToRunningScene(kZOrder);
}

void clsExplorePage::controlShow(int errorID, const std::vector<RewardRecord>& awards,
                                 std::optional<int> count) {
    const bool noCountLeft = errorID == kNoCountLeft;
    // Awards come two per exploration. Five awards make two pairs and the fifth is not shown;
    // fewer than two make no pair and take the single display below, which leaves the count label
    // alone.
    const std::size_t pairs = awards.size() / 2;
    if (pairs == 0) {
        showContent(chooseExploreLine(noCountLeft), awards);
        showEffect();
        return;
    }
    countdown_ = count.value_or(0);
    // Each exploration one after another, the first at once; the steps end with the page.
    std::vector<engine::ActionPtr> steps;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        // The pair is copied into the step, since later steps run after the caller's vector may be
        // gone.
        std::vector<RewardRecord> shown{awards[2 * pair], awards[2 * pair + 1]};
        steps.push_back(callFunc([this, noCountLeft, shown] { showStep(noCountLeft, shown); }));
        steps.push_back(delayTime(kStepSeconds));
    }
    runAction(sequence(std::move(steps)));
}

void clsExplorePage::showStep(bool noCountLeft, const std::vector<RewardRecord>& pair) {
    showContent(chooseExploreLine(noCountLeft), pair);
    showEffect();
    // Lowered before it is drawn: a count of 3 with six awards shows 2, 1 and 0. It stops at 0
    // when there are more pairs than counts.
    countdown_ = std::max(0, countdown_ - 1);
    showCount(countdown_);
}

void clsExplorePage::showContent(const DialogueRow* line, std::span<const RewardRecord> awards) {
    if (richText_) {
        std::string markup = line != nullptr ? toUTF8(line->content) : std::string();
        // A line that does not begin with its own '#' markup gets the default colour in front; an
        // empty line becomes the colour prefix alone.
        if (!markup.starts_with('#')) {
            markup = kDefaultColour + markup;
        }
        richText_->setString(markup, kFontSize);
    }
    // The lead's lines, and a missing line, show the player's own name and a portrait chosen by
    // role: 1 gives the male one, any other or absent role the female one.
    if (line != nullptr && !isLeadLine(*line)) {
        setLabelText(ui_.get(), kSpeaker, toUTF8(line->name) + ":", false);
        setWidgetTexture(ui_.get(), kPortrait, line->image);
    } else {
        setLabelText(ui_.get(), kSpeaker, g_User.name.value_or("") + ":", false);
        setWidgetTexture(ui_.get(), kPortrait, g_User.role.value_or(0) == 1 ? kMaleLead : kFemaleLead);
    }
    engine::Node* board = getwidget(ui_.get(), kBoard);
    for (std::size_t place = 1; place <= awards.size(); ++place) {
        const RewardRecord& award = awards[place - 1];
        engine::Node* slot = board != nullptr ? getwidget(board, slotName(place)) : nullptr;
        // A place without a slot in the layout loses its pop-up as well as its icon.
        if (slot == nullptr) {
            continue;
        }
        // The steps of a sweep reuse the same slots, so the previous exploration's icon has to go
        // first.
        slot->removeAllChildren();
        if (auto icon = getItemIcon(awardIconKind(award.type), award.type, award.value, award.count)) {
            icon->setScale(kIconScale);
            icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
            slot->addChild(icon, kIconZOrder);
        }
        // Stopping the earlier entry first keeps it from showing or scaling the slot while the new
        // one waits. The second slot, for example, waits 0.4 s hidden and then settles in 0.1 s.
        slot->stopAllActions();
        slot->setVisible(false);
        slot->setScale(kSlotFromScale);
        slot->runAction(sequence(delayTime(kSlotGap * static_cast<double>(place - 1)), engine::show(),
                                 engine::easeOut(engine::scaleTo(kSlotGrow, 1), kEaseRate)));
        awardShow(award.type, award.value, award.count, kAwardGap * static_cast<double>(place - 1));
    }
}

void clsExplorePage::showEffect() {
    auto* board = getwidget<ui::Widget>(ui_.get(), kBoard);
    auto* portrait = getwidget<ui::Widget>(ui_.get(), kPortrait);
    auto* text = getwidget<ui::Widget>(ui_.get(), kText);
    if (board == nullptr) {
        return;
    }
    // Captures the widget pointer by value, because it runs from an action after showEffect has
    // returned.
    const auto revealText = [text] {
        if (text != nullptr) {
            text->setVisible(true);
            text->setOpacity(0);
            text->runAction(fadeIn(kTextFade));
        }
    };
    board->stopAllActions();
    board->setOpacity(0);
    board->runAction(sequence(fadeIn(kBoardFade), callFunc([portrait, revealText] {
                                  // Without a portrait nothing would call revealText later, so the
                                  // text is revealed directly.
                                  if (portrait == nullptr) {
                                      revealText();
                                      return;
                                  }
                                  portrait->setVisible(true);
                                  runShadowAction(*portrait, kPortraitFromScale, portrait->scale(),
                                                  revealText);
                              })));
}

void clsExplorePage::tickTime() {
    // Seconds until exploreCD, never below 0. The current time is rounded down, so a cooldown
    // ending at 100 still reads 3 at 97.6.
    const auto remaining = std::max<std::int64_t>(
        g_User.exploreCD.value_or(0) - static_cast<std::int64_t>(std::floor(getClientTime())), 0);
    const int count = g_User.exploreCount.value_or(0);
    if (count != exploreCount_) {
        showCount(count);
        exploreCount_ = count;
    }
    // The page becomes closable 2 s after it opens, whatever the clock shows.
    if (timeCount_ > 1) {
        isTouchEvent_ = true;
    }
    ++timeCount_;
    // Both conditions are needed: with the cooldown over but the count below the maximum, the
    // clock stays visible at 00:00.
    const bool clockStopped = remaining == 0 && count >= VAR_EXPLORE_COUNT;
    setWidgetVisible(ui_.get(), kClock, !clockStopped);
    setWidgetVisible(ui_.get(), kClockCaption, !clockStopped);
    if (clockStopped) {
        return;
    }
    char clock[32];
    // Minutes are not split into hours: 125 s gives 02:05 and 3725 s gives 62:05.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", static_cast<long long>(remaining / 60),
                  static_cast<long long>(remaining % 60));
    setLabelText(ui_.get(), kClock, clock, false);
}

void clsExplorePage::showCount(int count) {
    setLabelText(ui_.get(), kCount, std::to_string(count) + "/" + std::to_string(VAR_EXPLORE_COUNT), false);
}

void clsExplorePage::sweep() {
    if (!checkFunctionOpenned(Enum_Function::ExploreSweep)) {
        return;
    }
    // An absent count is treated as 0, and then the tip is shown and no request goes out.
    if (checkSendMsgCondition(g_User.exploreCount.value_or(0) <= 0)) {
        showTips(kNoCountLeft);
        return;
    }
    exploreRequest request;
    request.set_issweep(true);
    sendMsg("exploreRequest", request, kAnswer);
}

void clsExplorePage::close() {
    // Further touches during the short delay must not queue a second destroy.
    if (closing_) {
        return;
    }
    closing_ = true;
    runAction(sequence(delayTime(kCloseDelay), callFunc([this] { destroy(); })));
}

void clsExplorePage::onCleanup() {
    unschedule(scheduleID_);
    // Cleared so that onEnter would start a new clock rather than take the stopped one for
    // running.
    scheduleID_ = {};
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
