/*
 * Draws the pill furnace from g_User.danMakeRecord and turns taps into requests. initView picks
 * the panel from the record's grade and material count. The button handlers check the clock and
 * the balance before sending, and responseUpdate brings an accepted answer back as a redraw or a
 * reveal. currentTimeCD_ links the parts: tick keeps it at the seconds left and zeroes it when the
 * clock ends, while the captions, addMaterial and collect read any non-zero value as a running
 * clock. starting_ and adding_ each hold back a second request until answered is called.
 */
#include "client/pages/activity/danMake/DanMakeSubPage.h"

#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_activity/DanMake.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/pages/activity/AcceptedSpending.h"
#include "client/pages/activity/danMake/DanMakePages.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/Device.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/host/core/InstalledService.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <activity.pb.h>

namespace {

constexpr engine::Color3 kBright{255, 255, 255};
constexpr engine::Color3 kGrey{88, 88, 88};
constexpr double kPillPanelRise = 150;
constexpr double kPillPanelIn = 0.15;
constexpr double kPillPanelOut = 0.2;
constexpr double kAwardGapSeconds = 0.7;
constexpr double kSlotDelay = 0.4;
constexpr double kSlotStartScale = 3;
constexpr double kSlotGrow = 0.1;
constexpr double kAwardIconScale = 0.9;
constexpr double kBurningLift = 20;
constexpr const char* kReminderName = "danMake";
constexpr const char* kReminderText = "炼丹炉有新情况，请前往查看！";

// The furnace's picture of a material grade; any grade but 1 and 2 is the finest.
const char* materialPicture(int grade) {
    switch (grade) {
    case VAR_DAN_LOW:
        return "res/UI/liandanzhiyao/img_putong.png";
    case VAR_DAN_MIDDLE:
        return "res/UI/liandanzhiyao/img_zhengui.png";
    default:
        return "res/UI/liandanzhiyao/img_jipin.png";
    }
}

// "btn_cailiao0" followed by 1 to 3, and so on.
std::string slot(const char* stem, int i) {
    return stem + std::to_string(i);
}

// Seconds until the record's end time. The fraction is cut off, so 0.9 seconds left already counts
// as 0, and an end time in the past or a missing one also gives 0.
std::int64_t remainingOnClock() {
    const double left = static_cast<double>(g_User.danMakeRecord.refineCD.value_or(0)) - getClientTime();
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(left));
}

// Hours are not wrapped into days: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
std::string clockText(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// The horizontal shake of the collecting panel once a slot has landed.
engine::ActionPtr shake() {
    std::vector<engine::ActionPtr> steps;
    // The moves add up to 0, so the panel ends exactly where it started and repeated shakes do not
    // make it drift. One shake takes 0.14 seconds: two end moves of 0.01 and six of 0.02.
    const double moves[] = {-5, 10, -10, 10, -10, 10, -10, 5};
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        const double seconds = i == 0 || i + 1 == std::size(moves) ? 0.01 : 0.02;
        steps.push_back(engine::easeOut(engine::moveBy(seconds, {moves[i], 0}), 2));
    }
    return engine::sequence(std::move(steps));
}

} // namespace

// The old push is cancelled first because the name is shared, so one reminder at most stays due.
// Without an installed Device service nothing is scheduled.
void scheduleDanMakeReminder() {
    if (auto device = host::installedService<bridge::Device>()) {
        device->cancelPush(kReminderName);
        device->addPush({kReminderName, kReminderText, VAR_DANMAKE_TIME});
    }
}

clsDanMakeSubPage::clsDanMakeSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityDanPage);
    // Until the first tick any stored clock time counts as running.
    currentTimeCD_ = g_User.danMakeRecord.refineCD.value_or(0);
    if (engine::Node* preview = getwidget(ui_.get(), kAwardPanel)) {
        oldScaleImg = preview->scale();
    }
    if (engine::Node* next = getwidget(ui_.get(), {"pnl_select", "pnl_selectNext"})) {
        // Taken while the panel still stands where the layout put it. Every slide starts from or
        // returns to this place, so reading it later, during a move, would shift the panel for
        // good.
        pillPanelPlace_ = next->position();
    }
    initView();
    setButtonEvent();
}

// Can be called again at any time: all three panels are hidden first, then the record alone
// decides which one returns. Grade 0 means no run, a count below VAR_DAN_REFINECOUNT means adding,
// and anything from there on means collecting.
void clsDanMakeSubPage::initView() {
    engine::Node* select = getwidget(ui_.get(), "pnl_select");
    engine::Node* add = getwidget(ui_.get(), "pnl_add");
    engine::Node* result = getwidget(ui_.get(), "pnl_result");
    for (engine::Node* panel : {select, add, result}) {
        if (panel != nullptr) {
            panel->setVisible(false);
        }
    }
    const DanMakeRecord& furnace = g_User.danMakeRecord;
    const int grade = furnace.refineType.value_or(0);
    const int added = furnace.refineCount.value_or(0);
    if (grade == 0) {
        if (select != nullptr) {
            select->setVisible(true);
            for (int g = 1; g <= kSlots; ++g) {
                // A grade is priced in one currency. Gold wins when it is not 0, otherwise the
                // price is in gems; startRun makes the same choice, so the two must stay in step.
                const DanMakeCost cost = ch_getDanMakeCost(g);
                setLabelText(select, slot("lba_price0", g),
                             std::to_string(cost.gold != 0 ? cost.gold : cost.gems), false);
            }
        }
        currentShowType_ = 1;
    } else if (added < VAR_DAN_REFINECOUNT) {
        if (add != nullptr) {
            add->setVisible(true);
            for (int i = 1; i <= kSlots; ++i) {
                // Slots fill from the left. With refineCount 2, slots 1 and 2 are grey and carry
                // their mark, while slot 3 stays bright.
                const bool filled = i <= added;
                setWidgetTexture(add, slot("img_icon0", i), materialPicture(grade));
                setWidgetColor(add, slot("img_icon0", i), filled ? kGrey : kBright);
                setWidgetVisible(add, slot("img_wenzi_yitianjia0", i), filled);
            }
            showCaptions(*add);
        }
        currentShowType_ = 2;
    } else {
        if (result != nullptr) {
            result->setVisible(true);
            // Undoes what showAward changed on this panel, so that the next run again offers the
            // collect button instead of the return button.
            setWidgetVisible(result, "btn_lingqu", true);
            setWidgetVisible(result, "btn_return", false);
            setWidgetVisible(result, "img_wenzi_result", false);
            showCaptions(*result);
        }
        currentShowType_ = 3;
    }
    engine::Node* furnacePicture = getwidget(ui_.get(), kFurnace);
    if (furnacePicture == nullptr) {
        return;
    }
    // The flame burns for as long as a run has a grade. It is looked up by tag before being added,
    // because initView runs several times in a run and would otherwise stack one flame on another.
    if (grade == 0) {
        furnacePicture->removeAllChildren();
    } else if (furnacePicture->childByTag(kBurningTag) == nullptr) {
        auto burning = std::make_shared<clsEffect>();
        burning->initWithType(kBurningEffect);
        burning->setPosition(furnacePicture->contentSize().width / 2, kBurningLift);
        furnacePicture->addChild(burning, 1, kBurningTag);
    }
}

// Shows exactly one of the two captions, chosen by currentTimeCD_ and not by the record, so that
// field has to be current before a redraw.
void clsDanMakeSubPage::showCaptions(engine::Node& panel) {
    const bool running = currentTimeCD_ != 0;
    setWidgetVisible(&panel, "img_wenzi_add", !running);
    setWidgetVisible(&panel, "img_wenzi_time", running);
}

// Called once, from the constructor. A button missing from the layout is skipped and simply gets
// no handler.
void clsDanMakeSubPage::setButtonEvent() {
    for (int g = 1; g <= kSlots; ++g) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), {"pnl_select", slot("btn_cailiao0", g)})) {
            addButtonEvent(*button, [this, g](ui::Widget&) { chooseMaterial(g); });
        }
    }
    for (const auto& [name, kind] : {std::pair{"btn_jingyandan", VAR_DANMAKE_GAIN_JINGYAN},
                                     std::pair{"btn_jinjiedan", VAR_DANMAKE_GAIN_JINJIE}}) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), {"pnl_select", "pnl_selectNext", name})) {
            // The init capture copies the kind into the handler; C++17 does not allow a structured
            // binding to be captured by its plain name.
            addButtonEvent(*button, [this, kind = kind](ui::Widget&) { startRun(kind); });
        }
    }
    const std::pair<WidgetPath, std::function<void()>> buttons[] = {
        {{"pnl_add", "btn_add"},
         [this] {
             addMaterial();
         }},
        {{"pnl_result", "btn_lingqu"},
         [this] {
             collect();
         }},
        {{"pnl_result", "btn_return"},
         [this] {
             back();
         }},
    };
    for (const auto& [path, action] : buttons) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), path)) {
            // The action is copied into the handler because the array it comes from ends with this
            // function, long before any tap.
            addButtonEvent(*button, [action = action](ui::Widget&) { action(); });
        }
    }
    if (auto* preview = getwidget<ui::Button>(ui_.get(), kAwardButton)) {
        preview->setVisible(true);
        addButtonEvent(*preview, [this](ui::Widget&) {
            awardViewShow(getwidget(ui_.get(), kAwardPanel), ch_getActivityAwardShow("DanMake"));
        });
    }
    setShowAwardTouch();
}

// Works as a toggle on selected_. From no selection, tapping 2 greys 1 and 3 and slides the pill
// panel in; tapping 2 again brightens all three, sends the panel away and sets selected_ to 0.
// Tapping 3 while 2 is open moves the highlight and slides the panel in anew.
void clsDanMakeSubPage::chooseMaterial(int grade) {
    const int before = selected_;
    for (int g = 1; g <= kSlots; ++g) {
        setWidgetColor(ui_.get(), {"pnl_select", slot("btn_cailiao0", g)}, before == grade ? kBright : kGrey);
    }
    setWidgetColor(ui_.get(), {"pnl_select", slot("btn_cailiao0", grade)}, kBright);
    auto* next = getwidget<ui::Widget>(ui_.get(), {"pnl_select", "pnl_selectNext"});
    if (next == nullptr) {
        return;
    }
    // The same grade alone is not enough to close. sendStart hides the panel but leaves selected_
    // as it is, so a later tap on that grade has to open the panel again.
    if (before == grade && next->isVisible()) {
        hidePillPanel(true);
        selected_ = 0;
        return;
    }
    // A closing slide may still be running, and its last step hides the panel. Stopping it here
    // keeps it from hiding the panel that is about to open.
    next->stopAllActions();
    const engine::Vec2 place = pillPanelPlace_;
    ::setCascadeOpacityEnabled(*next, true);
    next->setOpacity(0);
    next->setVisible(true);
    // Starts 150 below the laid-out place and rises to it while fading in.
    next->setPosition(place.x, place.y - kPillPanelRise);
    next->runAction(engine::spawn(engine::fadeIn(kPillPanelIn), engine::moveTo(kPillPanelIn, place)));
    selected_ = grade;
}

// A move under way is cut short at the pill panel's laid-out place.
void clsDanMakeSubPage::hidePillPanel(bool animated) {
    auto* next = getwidget<ui::Widget>(ui_.get(), {"pnl_select", "pnl_selectNext"});
    if (next == nullptr) {
        return;
    }
    next->stopAllActions();
    next->setOpacity(255);
    const engine::Vec2 place = pillPanelPlace_;
    next->setPosition(place);
    if (!animated) {
        next->setVisible(false);
        return;
    }
    // Fades out while moving 150 further up, then puts place and opacity back once hidden, so the
    // panel is ready for the next use. The raw pointer is sound because the action runs on that
    // same node.
    next->runAction(
        engine::sequence(engine::spawn(engine::easeIn(engine::fadeOut(kPillPanelOut), 2),
                                       engine::easeIn(engine::moveBy(kPillPanelOut, {0, kPillPanelRise}), 2)),
                         engine::callFunc([next, place] {
                             next->setVisible(false);
                             next->setPosition(place);
                             next->setOpacity(255);
                         })));
}

// Checks in order that the furnace is not already full and that the balance covers the price; a
// balance equal to the price is enough. A gold price is sent at once, while a gem price first asks
// in a dialog.
void clsDanMakeSubPage::startRun(int kind) {
    const int grade = selected_;
    if (checkSendMsgCondition(g_User.danMakeRecord.refineCount.value_or(0) >= VAR_DAN_REFINECOUNT)) {
        showTips(60005);
        return;
    }
    const DanMakeCost cost = ch_getDanMakeCost(grade);
    if (cost.gold != 0) {
        if (checkSendMsgCondition(g_User.gold.value_or(0) < cost.gold)) {
            showTips(100002);
            return;
        }
        sendStart(grade, kind);
        return;
    }
    if (checkSendMsgCondition(g_User.gem.value_or(0) < cost.gems)) {
        showTips(100002);
        return;
    }
    // The dialog may outlive the furnace (the hall closed under it).
    const auto confirm = [page = handle(), grade, kind, gems = cost.gems] {
        const auto furnace = std::static_pointer_cast<clsDanMakeSubPage>(page.lock());
        if (!furnace) {
            return;
        }
        // Has to come before sendStart, which makes the request pending itself. When a start is
        // already under way, sendStart will drop this one, so its gems must not be expected as
        // spending either.
        if (!furnace->starting_.pending()) {
            danMakeSpending().expect(gems);
        }
        furnace->sendStart(grade, kind);
    };
    // The two pill kinds differ only in the dialog's text; the price shown and the confirmation
    // are the same.
    if (kind == VAR_DANMAKE_GAIN_JINGYAN) {
        showTips({400005, cost.gems}, confirm, [] {});
    } else {
        showTips({400006, cost.gems}, confirm, [] {});
    }
}

// Both the gold path and the confirmed gem path end here. While an earlier start is unanswered,
// begin fails and nothing is sent or hidden.
void clsDanMakeSubPage::sendStart(int grade, int kind) {
    if (!starting_.begin()) {
        return;
    }
    hidePillPanel(false);
    danMakeRequest request;
    request.set_refinetype(grade);
    request.set_gaintype(kind);
    sendMsg("danMakeRequest", request);
}

// A non-zero currentTimeCD_ blocks the next material, which also covers the time between the
// page's construction and its first tick.
void clsDanMakeSubPage::addMaterial() {
    if (checkSendMsgCondition(currentTimeCD_ != 0)) {
        showTips(60006);
        return;
    }
    if (!adding_.begin()) {
        return;
    }
    sendMsg("danMakeAddMaterialRequest", danMakeAddMaterialRequest{});
}

void clsDanMakeSubPage::collect() {
    if (checkSendMsgCondition(currentTimeCD_ != 0)) {
        showTips(60006);
        return;
    }
    // Naming the answer makes this an awaited request, so unlike the start and the materials it
    // needs no PendingRequest of its own.
    sendMsg("danMakeCompleteRequest", danMakeCompleteRequest{}, kCollectAnswer);
}

// Frees both guards, whichever of the two requests was answered. It has to run on refusals too, or
// the button concerned would stay dead.
void clsDanMakeSubPage::answered() {
    starting_.end();
    adding_.end();
}

// Every award gets a pop-up, 0.7 seconds apart, but only the first three get a slot. The panel
// then stays in its collected look until back is called: with currentTimeCD_ at 0, tick does not
// redraw over it.
void clsDanMakeSubPage::showAward(const std::vector<RewardRecord>& awards) {
    if (engine::Node* furnacePicture = getwidget(ui_.get(), kFurnace)) {
        furnacePicture->removeAllChildren();
    }
    double delay = 0;
    for (const RewardRecord& award : awards) {
        awardShow(award.type, award.value, award.count, delay);
        delay += kAwardGapSeconds;
    }
    auto* result = getwidget<ui::Widget>(ui_.get(), "pnl_result");
    if (result == nullptr) {
        return;
    }
    // The return button takes the place of the collect button, so the same pills cannot be asked
    // for again from here.
    setWidgetVisible(result, "btn_lingqu", false);
    setWidgetVisible(result, "img_wenzi_add", false);
    setWidgetVisible(result, "btn_return", true);
    setWidgetVisible(result, "img_wenzi_result", true);
    for (int i = 1; i <= static_cast<int>(awards.size()) && i <= kSlots; ++i) {
        engine::Node* place = getwidget(result, slot("pnl_icon0", i));
        if (place == nullptr) {
            continue;
        }
        // Removes an icon left from an earlier reveal before the new one goes in.
        place->removeAllChildren();
        const RewardRecord& award = awards[static_cast<std::size_t>(i - 1)];
        if (auto icon = getItemIcon(kIconTypeMsgTouchItem, award.type, award.value, award.count)) {
            icon->setScale(kAwardIconScale);
            icon->setPosition(place->contentSize().width / 2, place->contentSize().height / 2);
            place->addChild(icon);
        }
        // Each slot waits unseen at three times its size, then appears and shrinks to normal
        // within 0.1 seconds. Slot 3 waits 0.8 seconds and lands at 0.9. Landings are 0.4 apart
        // and a shake lasts 0.14, so the shakes do not overlap.
        place->setVisible(false);
        place->setScale(kSlotStartScale);
        place->runAction(engine::sequence(engine::delayTime(kSlotDelay * (i - 1)), engine::show(),
                                          engine::easeOut(engine::scaleTo(kSlotGrow, 1), 2),
                                          engine::callFunc([result] { result->runAction(shake()); })));
    }
}

// Empties the slots before redrawing, then leaves it to the record to say which panel comes next.
void clsDanMakeSubPage::back() {
    if (engine::Node* result = getwidget(ui_.get(), "pnl_result")) {
        for (int i = 1; i <= kSlots; ++i) {
            if (engine::Node* place = getwidget(result, slot("pnl_icon0", i))) {
                place->removeAllChildren();
            }
        }
    }
    initView();
}

void clsDanMakeSubPage::responseUpdate(const std::optional<std::vector<RewardRecord>>& awards) {
    // Tests whether a list is present, not whether it has entries: an empty list still switches
    // the panel to its collected look, only without slots.
    if (awards) {
        showAward(*awards);
    } else {
        initView();
    }
}

// Works from the end time and the game clock instead of adding up dt, so late or missed ticks
// cause no error.
void clsDanMakeSubPage::tick(std::optional<double> /*dt*/) {
    const std::int64_t remaining = remainingOnClock();
    if (remaining == 0) {
        // Runs once per clock, since the value is zeroed here. It is zeroed before initView so
        // that the redraw picks the caption for a stopped clock. On the choice panel the old value
        // is kept until a panel with a clock is up.
        if (currentTimeCD_ != 0 && (currentShowType_ == 2 || currentShowType_ == 3)) {
            currentTimeCD_ = 0;
            initView();
        }
        return;
    }
    const std::string text = clockText(remaining);
    for (const char* name : {"pnl_add", "pnl_result"}) {
        engine::Node* panel = getwidget(ui_.get(), name);
        if (panel != nullptr && panel->isVisible()) {
            setLabelText(panel, {"img_wenzi_time", "lba_time"}, text, false);
        }
    }
    currentTimeCD_ = remaining;
}
