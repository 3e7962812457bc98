/*
 * Implements a trial tab driven by a Rules record, and two tabs that each pass their own record.
 * The challenge button opens a board with three difficulties; a tap on one goes to challenge(),
 * which checks the tries, passes the stamina gate and sends the battle request. initGrads() sets
 * up the board once, in the constructor, whereas initView() redraws the stamina, the tries left
 * and the badge on entering and on each tick while the tab is visible.
 */
#include "client/pages/activityTrials/TrialSubPage.h"

#include "CH/ch_activity/Trials.h"
#include "client/SendMsg.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/user/ClientUser.h"
#include "client/user/ReduceGates.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>
#include <string>

#include <battle.pb.h>

namespace {

constexpr const char* kAnswer = "battleResponse";
constexpr double kBadgePulse = 0.12;
constexpr double kBadgeSeconds = 0.7;
// Shown for a difficulty whose recommended level is 0 or less; the three arrays share the
// difficulty as index.
constexpr int kFallbackLevels[] = {25, 45, 65};
constexpr const char* kDifficulties[] = {"btn_jiandan", "btn_putong", "btn_kunnan"};
constexpr const char* kLevels[] = {"lba_jiandan", "lba_putong", "lba_kunnan"};

} // namespace

clsTrialSubPage::clsTrialSubPage(const Rules& rules) : clsActivitySubPage(rules.layout), rules_(rules) {
    setTag(rules.tag);
    addButtonStyleAndEvent(ui_.get(), "btn_tiaozhan", [this](ui::Widget&) { openBoard(); });
    // Written once, since the price is fixed by the rules; initView() does not touch it.
    setNumberValue(ui_.get(), {"img_xiaohao", "lba_xiaohao"}, rules_.stamina);
    if (engine::Node* badge = getwidget(ui_.get(), "img_huodong")) {
        // The pulse is built on the layout's own scale: a badge at 1 swings between 1 and 1.12,
        // taking 0.7 seconds each way.
        const double scale = badge->scaleX();
        badge->runAction(engine::repeatForever(engine::sequence(
            engine::scaleTo(kBadgeSeconds, scale + kBadgePulse), engine::scaleTo(kBadgeSeconds, scale))));
    }
    initGrads();
    initView();
}

void clsTrialSubPage::onEnter() {
    clsActivitySubPage::onEnter();
    initView();
}

void clsTrialSubPage::tick(std::optional<double> /*dt*/) {
    if (isVisible()) {
        initView();
    }
}

void clsTrialSubPage::openBoard() {
    auto* panel = getwidget<ui::Widget>(ui_.get(), "pnl_nandu");
    engine::Node* board = getwidget(panel, "img_ditu");
    if (panel == nullptr || board == nullptr) {
        return;
    }
    panel->setVisible(true);
    const double scale = board->scaleX();
    board->stopAllActions();
    board->setOpacity(0);
    // The board pops up around its own scale: at 1 it starts at 0.8, overshoots to 1.05 and
    // settles at 1.
    board->setScale(scale - 0.2);
    board->runAction(engine::sequence(engine::spawn(engine::fadeIn(0.2), engine::scaleTo(0.2, scale + 0.05)),
                                      engine::scaleTo(0.1, scale)));
}

void clsTrialSubPage::closeBoard() {
    auto* panel = getwidget<ui::Widget>(ui_.get(), "pnl_nandu");
    engine::Node* board = getwidget(panel, "img_ditu");
    // A panel already hidden is left alone, so the closing does not run on a closed board.
    if (panel == nullptr || board == nullptr || !panel->isVisible()) {
        return;
    }
    const double scale = board->scaleX();
    panel->setOpacity(0);
    board->stopAllActions();
    board->runAction(engine::sequence(engine::spawn(engine::fadeOut(0.2), engine::scaleTo(0.2, scale - 0.3)),
                                      engine::callFunc([panel, board, scale] {
                                          // openBoard() takes the board's current scale as its
                                          // resting size, so the shrink must be undone: left at
                                          // 0.7, the next opening would settle at 0.7 instead of
                                          // 1.
                                          board->setScale(scale);
                                          // The panel was made transparent at the start of the
                                          // closing; restored here, it is ready for the next
                                          // opening, which does not set it.
                                          panel->setOpacity(255);
                                          panel->setVisible(false);
                                      })));
}

void clsTrialSubPage::initGrads() {
    if (auto* panel = getwidget<ui::Widget>(ui_.get(), "pnl_nandu")) {
        addTouchEndEvent(*panel, [this](ui::Widget&) { closeBoard(); });
    }
    engine::Node* board = getwidget(ui_.get(), {"pnl_nandu", "img_ditu"});
    const std::array<int, 3> levels = rules_.recommendedLevels();
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        addButtonStyleAndEvent(board, kDifficulties[difficulty],
                               [this, difficulty](ui::Widget&) { challenge(difficulty); });
        const int level = levels[static_cast<std::size_t>(difficulty)];
        setNumberValue(board, kLevels[difficulty], level > 0 ? level : kFallbackLevels[difficulty]);
    }
}

// The tries check always holds; the stamina gate sends the start itself once the player has the
// stamina (at once, or after buying it). A start already awaited, or one while a battle runs,
// goes nowhere.
void clsTrialSubPage::challenge(int difficulty) {
    if (rules_.used() >= rules_.tries()) {
        showTips(20003);
        return;
    }
    expBattleRequest request;
    // The difficulty runs from 0 to 2, so a first checkpoint of 2000 gives 2000 to 2002.
    request.set_checkpoint(rules_.firstCheckpoint + difficulty);
    request.set_battletype(static_cast<int>(rules_.battleType));
    // Holds its own copy of the request, because the gate may run it after this method has
    // returned. The tests stand inside for the same reason: they must hold when the message goes
    // out, not when the button was tapped.
    const auto send = [request] {
        if (battleStartRefused() || g_eventResponse.isPending(kAnswer)) {
            return;
        }
        sendMsg("expBattleRequest", request, kAnswer);
    };
    if (checkReduceStamina(rules_.stamina, send)) {
        send();
    }
}

void clsTrialSubPage::initView() {
    const int stamina = g_User.stamina.value_or(0);
    setNumberValue(ui_.get(), {"img_tili", "lba_tili"},
                   std::to_string(stamina) + "/" + std::to_string(VAR_MAX_STAMINA));
    // tries() is asked again each time and may fall below the tries already used; 3 used of 2
    // shows 0, not -1.
    setNumberValue(ui_.get(), {"img_shengyu", "lba_shengyu"}, std::max(0, rules_.tries() - rules_.used()));
    // The badge marks any number of tries that differs from the usual one, whether higher or
    // lower.
    setWidgetVisible(ui_.get(), "img_huodong", rules_.tries() != rules_.usualTries);
}

// The record is filled by position, so the values must keep the order of the fields in Rules. The
// last entry reads the count at each call, with an unset count as 0.
clsGainTreasureExpSubPage::clsGainTreasureExpSubPage()
    : clsTrialSubPage({kLayout, kTagActivityGainTreasureExpPage, Enum_expBattleType::TreasureExp,
                       VAR_GAIN_TREASURE_EXP_STAMINA, VAR_GAIN_TREASURE_EXP_COUNT, 2000,
                       ch_getTreasureExpTimes, ch_getTreasureExpRecommendLevel, [] {
                           return g_User.gainTreasureExpCount.value_or(0);
                       }}) {}

// Starts at checkpoint 2010, so its three difficulties use 2010 to 2012 and stay apart from the
// other tab's 2000 to 2002.
clsGainExpDanSubPage::clsGainExpDanSubPage()
    : clsTrialSubPage({kLayout, kTagActivityGainExpDanPage, Enum_expBattleType::ExpDan,
                       VAR_GAIN_EXP_DAN_STAMINA, VAR_GAIN_EXP_DAN_COUNT, 2010, ch_getExpDanTimes,
                       ch_getExpDanRecommendLevel, [] {
                           return g_User.gainExpDanCount.value_or(0);
                       }}) {}
