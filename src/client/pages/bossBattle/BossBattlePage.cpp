/*
 * Runs the world boss screen from the server's messages and a 0.1 s tick. An info message is
 * stored and fills the bar, the places and the damage board, while the tick works out the
 * countdowns from the stored times, chooses the visible panels and then takes at most one hit off
 * the queue. An attack pauses that queue and blocks further attacks until its answer arrives. The
 * queue goes on at once after a refusal, or half a second after the page is next entered. show()
 * starts the tick and onCleanup stops it.
 */
#include "client/pages/bossBattle/BossBattlePage.h"

#include "CH/ch_worldBoss/BossSchedule.h"
#include "CH/services/RuleServices.h"
#include "client/SendMsg.h"
#include "client/object/number/Number.h"
#include "client/pages/PopupAnimation.h"
#include "client/scene/main/EventCountdown.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kBoss = "pnl_boss";
constexpr const char* kRules = "pnl_shuoming";
constexpr const char* kBackground = "ani_jiemianeffect_shijiebossyinglongb";
constexpr const char* kFigure = "ani_jiemianeffect_shijiebossyinglongd";
constexpr const char* kMusic = "BGM_WorldBoss";
constexpr const char* kHubMusic = "BGM_Main";
constexpr int kTipNoFight = 28000;
constexpr int kTipClearRest = 28002;
constexpr int kBackdrop = 88;
constexpr double kPopSeconds = 0.2;
constexpr double kPopFrom = 0.8;
constexpr int kNumberZ = 9;
// Damage numbers scatter up to this far around the window's centre.
constexpr int kScatter = 300;

// Only a panel has a background opacity, so any other node, or null, is left alone.
void setBackdrop(engine::Node* layer, int opacity) {
    if (auto* panel = dynamic_cast<ui::Panel*>(layer)) {
        panel->setBackgroundOpacity(opacity);
    }
}

void addArmatureAtCentre(engine::Node* parent, const char* name) {
    if (parent == nullptr) {
        return;
    }
    engine::ArmaturePtr armature = addArmature(name);
    if (!armature) {
        return;
    }
    const engine::Size size = parent->contentSize();
    armature->setPosition(size.width / 2, size.height / 2);
    armature->playByIndex(0);
    parent->addChild(armature);
}

// Whole seconds until a server time, never negative. The current time is rounded down, so until
// 100 at 97.6 gives 3, and 0 is reached only once the time has really come.
std::int64_t secondsLeft(std::int64_t until, double now) {
    return std::max<std::int64_t>(0, until - static_cast<std::int64_t>(std::floor(now)));
}

} // namespace

double bossHpPercent(double hp, double maxHp) {
    // Written as a negation so that a NaN maximum also gives an empty bar instead of passing into
    // the division.
    if (!(maxHp > 0)) {
        return 0;
    }
    // 250 of 1000 gives 25; hit points below 0 or above the maximum are held at the ends of the
    // bar.
    return std::clamp(hp * 100 / maxHp, 0.0, 100.0);
}

clsBossBattlePage::clsBossBattlePage() : clsBasePage(kLayout) {
    setTag(kTagBossBattlePage);
    addArmatureAtCentre(getwidget(ui_.get(), {"img_bg"}), kBackground);
    addArmatureAtCentre(getwidget(ui_.get(), {kBoss, kBoss}), kFigure);
    buildRules();
    paihang_ = std::make_unique<clsDamageBoard>(*this);
    addButtonStyleAndEvent(ui_.get(), {kBoss, "btn_paihang"}, [this](ui::Widget&) {
        // The board opens at once with the rows it has; the answer to the request refreshes them
        // through onRecievedInfo.
        paihang_->open();
        sendMsg("bossBattleInfoRequest", bossBattleInfoRequest{}, "bossBattleInfoResponse");
    });
    // The boss figure itself is the attack button.
    if (auto* figure = getwidget<ui::Widget>(ui_.get(), {kBoss, kBoss})) {
        addTouchEndEvent(*figure, [this](ui::Widget&) { attack(); });
    }
    addButtonStyleAndEvent(ui_.get(), {"pnl_biaoqian", "btn_zhuye"}, [this](ui::Widget&) {
        hideAndDestroy();
        if (clsMainScene* hub = GetMainScene()) {
            hub->showUI();
        }
    });
    // Runs before any info has come, so it hides the widgets that depend on the fight instead of
    // leaving the layout's placeholders visible.
    onTick(0);
}

void clsBossBattlePage::buildRules() {
    auto* layer = getwidget<ui::Widget>(ui_.get(), {kRules});
    engine::Node* panel = getwidget(ui_.get(), {kRules, "img_shuoming"});
    if (layer == nullptr || panel == nullptr) {
        return;
    }
    layer->setVisible(false);
    // The layout's own scale is kept because closing leaves the panel at 0.8 of it; reading the
    // scale at each opening would shrink the panel further every time.
    const double rest = panel->scale();
    ::setCascadeOpacityEnabled(*panel, true);
    addButtonStyleAndEvent(ui_.get(), {kBoss, "btn_shuoming"}, [layer, panel, rest](ui::Widget&) {
        // Cancels the delayed hide of a closing still under way; otherwise reopening within 0.2 s
        // would make the rules vanish again.
        layer->stopAllActions();
        layer->setVisible(true);
        setBackdrop(layer, kBackdrop);
        panel->stopAllActions();
        playPopupOpening(*panel, rest, 0.05, kPopFrom * rest);
    });
    addTouchEndEvent(*layer, [layer, panel, rest](ui::Widget&) {
        // The backdrop clears at once while the panel takes 0.2 s to fade and shrink.
        setBackdrop(layer, 0);
        panel->stopAllActions();
        panel->runAction(
            engine::spawn(engine::fadeOut(kPopSeconds), engine::scaleTo(kPopSeconds, kPopFrom * rest)));
        // The layer may be hidden only after the panel's animation, or the closing would not be
        // seen.
        layer->runAction(engine::sequence(engine::delayTime(kPopSeconds),
                                          engine::callFunc([layer] { layer->setVisible(false); })));
    });
}

void clsBossBattlePage::show() {
    if (!addToRunningScene()) {
        return;
    }
    setTag(kTagBossBattlePage);
    // A bound entry needs its page held by the scene, so the tick starts here.
    if (scheduleID_ == 0) {
        // A handle of 0 stands for no running tick, so showing the page twice does not make it
        // tick twice as often.
        scheduleID_ = schedule([this](double dt) { onTick(dt); }, kTickSeconds);
    }
}

void clsBossBattlePage::onEnter() {
    clsBasePage::onEnter();
    sendMsg("bossBattleInfoRequest", bossBattleInfoRequest{}, info_ ? "" : "bossBattleInfoResponse");
    // Entering again within the delay restarts it, so only one resume is ever pending.
    unschedule(resumeID_);
    resumeID_ = scheduleOnce(
        [this] {
            // The entry has fired, so its handle is forgotten and no later unschedule is given a
            // spent one.
            resumeID_ = 0;
            bPauseSchedule_ = false;
        },
        kResumeDelay);
    playBGM();
}

// This member hides the global function of the same name, so the call has to be qualified.
void clsBossBattlePage::playBGM() {
    ::playBGM(kMusic);
}

// Replaces the whole stored message. The places and the bar change at once, while the panels and
// countdowns follow on the next tick.
void clsBossBattlePage::onRecievedInfo(const bossBattleInfoResponse& message) {
    info_ = message;
    update();
}

// Only queues the hit; several arriving together are shown one by one by the tick.
void clsBossBattlePage::onHit(const bossHitResponse& message) {
    hitList_.push_back({message.hp(), message.harm()});
}

void clsBossBattlePage::onAttackAnswered(bool refused) {
    bSentMsg_ = false;
    // After an accepted attack the numbers stay paused until onEnter schedules the resume.
    if (refused) {
        bPauseSchedule_ = false;
    }
}

void clsBossBattlePage::update() {
    if (!info_) {
        return;
    }
    const bossBattleInfoResponse& info = *info_;
    // Without a maximum in the message 1 is used, so a boss with 1 or more hit points shows a full
    // bar.
    const double maxHp = info.bossinfo().has_maxhp() ? info.bossinfo().maxhp() : 1;
    setLoadingBarPercent(ui_.get(), {kBoss, "ldb_bossHP"}, bossHpPercent(info.bossinfo().hp(), maxHp));
    // A missing rank becomes 11, one past the last ranked place, and so counts as not ranked in
    // every check below.
    const int rank = info.has_currank() ? info.currank() : kNotRanked;
    const bool ranked = rank <= kLastRankedPlace;
    paihang_->setOwnPlace(ranked ? std::optional<int>(rank) : std::nullopt);
    setNumberValue(ui_.get(), {kBoss, "lba_paiming"}, rank);
    setNumberValue(ui_.get(), {kBoss, "lba_shanghai"}, static_cast<double>(info.curharm()));
    // Places without a player are written as blanks, so a name from an earlier message does not
    // stay: with two ranks the third label is cleared.
    for (int place = 1; place <= 3; ++place) {
        const std::string name = place <= info.ranks_size() ? info.ranks(place - 1).name() : "";
        setLabelText(ui_.get(), {kBoss, "pnl_jieshu", "lbt_paiming" + std::to_string(place)}, name, false);
    }
    std::vector<DamageBoardEntry> rows;
    // The board gets at most ten rows, while the full number of ranks is passed separately below.
    for (int k = 0; k < std::min(info.ranks_size(), kLastRankedPlace); ++k) {
        const BossRankMsg& entry = info.ranks(k);
        rows.push_back({entry.rank(), entry.name(), entry.harm(),
                        entry.has_playerid() ? std::optional<std::int64_t>(entry.playerid()) : std::nullopt});
    }
    // The own row goes by id: two players may share a name.
    paihang_->setRows(rows, g_User.playerid, static_cast<std::size_t>(info.ranks_size()));
    setLabelText(ui_.get(), {kBoss, "pnl_jieshu", "lbt_jishamingzi"}, info.lastkillername(), false);
}

void clsBossBattlePage::onTick(double dt) {
    // The status comes before the pause check, so the countdowns keep running while the damage
    // numbers wait.
    showStatus(getClientTime());
    if (!info_ || bPauseSchedule_) {
        return;
    }
    showNextHit(dt);
}

void clsBossBattlePage::showStatus(double now) {
    engine::Node* root = ui_.get();
    const auto show = [root](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names) {
            setWidgetVisible(root, {kBoss, name}, visible);
        }
    };
    if (!info_) {
        show({"pnl_kaishidaojishi", "pnl_jieshudaojishi", "pnl_kezhandou", "pnl_xiuzheng", "pnl_jieshu",
              "img_shanghai", "lba_shanghai", "img_paiming", "lba_paiming", "img_weirubang", "img_hpBG",
              "ldb_bossHP"},
             false);
        return;
    }
    // The message holds points in time, not durations, so the remaining seconds are worked out
    // anew on each tick without asking the server.
    const std::int64_t endLeft = secondsLeft(info_->leftendedtime(), now);
    const std::int64_t startLeft = secondsLeft(info_->leftbegantime(), now);
    const std::int64_t restLeft = secondsLeft(g_User.bossBattleCD.value_or(0), now);
    // A fight counts as running until its end time is reached; at 0 seconds left the page switches
    // to the start countdown and the last results.
    const bool running = endLeft != 0;
    setLabelText(root, {kBoss, "pnl_jieshudaojishi", "lba_shijian"},
                 countdownText(static_cast<double>(endLeft)));
    setLabelText(root, {kBoss, "pnl_kaishidaojishi", "lba_shijian"},
                 countdownText(static_cast<double>(startLeft)));
    setLabelText(root, {kBoss, "pnl_xiuzheng", "lba_shijian"}, countdownText(static_cast<double>(restLeft)));
    const int rank = info_->has_currank() ? info_->currank() : kNotRanked;
    show({"pnl_jieshudaojishi", "img_shanghai", "lba_shanghai", "img_paiming", "img_hpBG", "ldb_bossHP"},
         running);
    show({"pnl_kaishidaojishi", "pnl_jieshu"}, !running);
    // This panel and the rest panel below exclude each other: during a fight exactly one of them
    // shows, and outside it neither.
    show({"pnl_kezhandou"}, running && restLeft == 0);
    show({"pnl_xiuzheng"}, running && restLeft != 0);
    // Place 10 still shows its number; 11, which also stands for a missing rank, shows the
    // unranked image instead.
    show({"lba_paiming"}, running && rank <= kLastRankedPlace);
    show({"img_weirubang"}, running && rank > kLastRankedPlace);
}

void clsBossBattlePage::showNextHit(double dt) {
    if (hitList_.empty()) {
        return;
    }
    if (showHitCD_ > 0) {
        // The pause counts down only on ticks that find a hit waiting, and the tick that brings it
        // to 0 shows nothing. With ticks of 0.1 s, queued numbers therefore appear on every second
        // tick.
        showHitCD_ = std::max(0.0, showHitCD_ - dt);
        return;
    }
    const Hit hit = hitList_.front();
    hitList_.pop_front();
    auto number = std::make_shared<clsNumber>();
    number->initWithType(NumberTypeHarm);
    // Each axis gets its own draw, taken from half the scatter: a draw of 1 shifts the number by
    // 149 from the centre and a draw of 300 by -150.
    const double a = ruleRandom(1, kScatter);
    const double b = ruleRandom(1, kScatter);
    number->setPosition(g_windowsSize.width / 2 + (kScatter / 2.0 - a),
                        g_windowsSize.height / 2 + (kScatter / 2.0 - b));
    number->setValue(static_cast<double>(hit.harm));
    addChild(number, kNumberZ);
    number->play();
    showHitCD_ = kHitPause;
    if (engine::Node* figure = getwidget(ui_.get(), {kBoss, kBoss})) {
        // A hit may land while the last 0.15 s pulse is still running; stopping it and resetting
        // the scale keeps pulses from overlapping.
        figure->stopAllActions();
        figure->setScale(1);
        figure->runAction(engine::sequence(engine::easeOut(engine::scaleTo(0.1, 0.95), 2),
                                           engine::easeOut(engine::scaleTo(0.05, 1), 2)));
    }
}

void clsBossBattlePage::attack() {
    // One attack may be out at a time; onAttackAnswered opens the way for the next.
    if (bSentMsg_) {
        return;
    }
    // Before the first info arrives this check is passed over, and the attack goes on to the rest
    // check.
    if (info_ && info_->leftendedtime() == 0) {
        showTips(kTipNoFight);
        return;
    }
    const double now = getClientTime();
    // Agrees with the countdown on the page: for a rest until 100, the time 99.5 still shows 1
    // second and still counts as resting here.
    if (static_cast<double>(g_User.bossBattleCD.value_or(0)) > now) {
        const int clears = g_User.bossBattleCDCount.value_or(0);
        // The tip names the coming clear, so after 2 earlier ones it says 3, while the cost is
        // looked up by the 2 already made. The attack is sent only from the callback.
        showTips({kTipClearRest, clears + 1, ch_getBossBattleCleanCDCost(clears)},
                 [this] { sendAttack(true); });
        return;
    }
    sendAttack(false);
}

void clsBossBattlePage::sendAttack(bool cleanupCD) {
    bossBattleRequest request;
    request.set_cleanupcd(cleanupCD);
    sendMsg("bossBattleRequest", request, "bossBattleResponse");
    // A resume still pending from the last entry would let numbers show under the battle.
    unschedule(std::exchange(resumeID_, 0));
    // Holds back the hits pushed from now on; they stay in the queue and are not lost.
    bPauseSchedule_ = true;
    bSentMsg_ = true;
}

void clsBossBattlePage::onCleanup() {
    // Stops both entries, whose callbacks use this page, and sets the handles to 0 so that a later
    // show() would start a new tick.
    unschedule(std::exchange(scheduleID_, 0));
    unschedule(std::exchange(resumeID_, 0));
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
    ::playBGM(kHubMusic);
}
