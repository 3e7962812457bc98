/*
 * Builds the two wheel pages, sends their spin requests and plays the server's result. A tap only
 * sends a request; showEffect later receives the drawn slots, starts the machine armature and
 * sounds, and startPath then moves the ring and calls land at each stop. showEffect turns
 * isTouchEvent_ off and the last land turns it on again, and the tap handlers test it first. The
 * spin number and pathStarted_ let a single path start per spin, although both the armature's
 * callback and a timer ask for it. The gem wheel reuses this playback and brings its own table,
 * buttons and request.
 */
#include "client/pages/turntable/TurntablePage.h"

#include "CH/ch_activity/Turntable.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/PopupAnimation.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <activity.pb.h>

namespace {

constexpr const char* kContent = "pnl_content";
constexpr const char* kBackground = "img_bg";
constexpr const char* kBoard = "pnl_play";
constexpr const char* kLanding = "ani_jiemianeffect_yanzhouyibao";
constexpr const char* kHit = "ani_jiemianeffect_shuiguojizhong";
constexpr const char* kStartSound = "efc_turn_start";
constexpr const char* kRunSound = "efc_turn_run2";
constexpr const char* kEndSound = "efc_turn_end";
constexpr int kTipNoTurns = 22001;
constexpr int kTipConfirmSpend = 400014;
constexpr engine::Vec2 kRingAnchor{0.557, 0.557};
constexpr int kRingZOrder = 10;
// Within a slot panel the landing effect at 5 covers the prize icon at 2.
constexpr int kIconZOrder = 2;
constexpr int kEffectZOrder = 5;
constexpr double kStartSoundPause = 1;
// With the pause after the start sound, the run sounds last about 1 + 29 * 0.1 = 3.9 s.
constexpr int kRunSounds = 29;
constexpr double kRunSoundPause = 0.1;
constexpr double kMachineFadeAfterPath = 2;
constexpr double kPulseSeconds = 0.8;
constexpr double kPulseHigh = 1.05;
constexpr double kPulseLow = 0.95;
constexpr double kCloseSeconds = 0.2;
constexpr double kCloseScale = 0.7;

// Expects a format with one integer, such as "pnl_item%02d": slot 3 gives "pnl_item03". Names are
// cut at 31 characters.
std::string numbered(const char* format, int slot) {
    char name[32];
    std::snprintf(name, sizeof name, format, slot);
    return name;
}

// The hub, when it is the running scene (its chat bar comes back as a wheel closes).
clsMainScene* runningHub() {
    // The hub may exist while another scene runs, so the pointers are compared as Node and a hub
    // that is not running counts as none.
    clsMainScene* hub = GetMainScene();
    return hub != nullptr && static_cast<engine::Node*>(engine::director().runningScene()) == hub ? hub
                                                                                                  : nullptr;
}

void showChatOfHub() {
    if (clsMainScene* hub = runningHub()) {
        hub->showChat();
    }
}

// An armature that plays its first movement once where it is put, then goes.
void playOnce(engine::Node& parent, const char* name, engine::Vec2 at) {
    engine::ArmaturePtr effect = addArmature(name);
    effect->setPosition(at);
    // The callback is set before playback starts, and the armature leaves through an action
    // instead of being removed inside its own callback.
    effect->setMovementEventCallback(
        [](engine::Armature& played, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                played.runAction(engine::removeSelf());
            }
        });
    parent.addChild(effect, kEffectZOrder);
    effect->playByIndex(0);
}

} // namespace

clsTurntablePage::clsTurntablePage(Unbound, const char* layout, int tag) : clsBasePage(layout) {
    setTag(tag);
}

// Delegates to the bare constructor, then fills in the free wheel. update() is virtual, but a call
// from a constructor runs this class's own version, so the gem wheel calls update() again in its
// own constructor.
clsTurntablePage::clsTurntablePage() : clsTurntablePage(Unbound{}, kLayout, kTagTurntablePage) {
    initView(ch_getTurntableAward());
    bindClosing();
    addButtonStyleAndEvent(board(), "btn_play", [this](ui::Widget&) { onPlay(); });
    addButtonStyleAndEvent(ui_.get(), WidgetPath{kContent, "pnl_shuoming", "btn_zhaomu"},
                           [this](ui::Widget&) { onRecruit(); });
    update();
    placeContent();
}

// Looked up afresh on each call; null when the layout lacks the panel.
engine::Node* clsTurntablePage::board() const {
    return getwidget(ui_.get(), WidgetPath{kContent, kBoard});
}

void clsTurntablePage::bindClosing() {
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
}

// Stores the scale that show() later hands to the opening animation, so it must run before the
// page is shown.
void clsTurntablePage::placeContent() {
    scale_ = windowPopupScale();
    if (engine::Node* content = getwidget(ui_.get(), kContent)) {
        centreInWindow(*content, scale_);
    }
}

void clsTurntablePage::show() {
    if (!addToRunningScene(1)) {
        return;
    }
    if (engine::Node* content = getwidget(ui_.get(), kContent)) {
        playPopupOpening(*content, scale_);
    }
}

void clsTurntablePage::update() {
    // A count not yet received and a negative one both show as 0.
    setNumberValue(board(), "lba_cishu", std::max(g_User.turntableCount.value_or(0), 0));
}

// Stops at the shorter of the sixteen slots and the table: with 12 entries, slots 13 to 16 get no
// icon. Icons are added without removing earlier ones, so a second call on the same page would
// stack them.
void clsTurntablePage::initView(const std::vector<WeightedLoot>& wheel) {
    engine::Node* play = board();
    for (int slot = 1; slot <= kTurntableSlots && slot <= static_cast<int>(wheel.size()); ++slot) {
        engine::Node* panel = getwidget(play, numbered("pnl_item%02d", slot));
        if (panel == nullptr) {
            continue;
        }
        // Slots count from 1 and the table from 0: pnl_item03 shows wheel[2].
        const LootTriple& loot = wheel[static_cast<std::size_t>(slot - 1)].loot;
        auto icon = getItemIcon(awardIconKind(loot.type), loot.type, loot.id, loot.count);
        icon->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
        panel->addChild(icon, kIconZOrder);
    }
}

// Only asks for a turn. The count is not lowered here, and the ring does not move until showEffect
// is called with the answer.
void clsTurntablePage::onPlay() {
    if (!isTouchEvent()) {
        return;
    }
    if (g_User.turntableCount.value_or(0) <= 0) {
        showTips(kTipNoTurns);
        return;
    }
    turntableRequest request;
    request.set_turntype(static_cast<int>(Enum_turnTableType::LimitCount));
    sendMsg("turntableRequest", request, kSpinAnswer);
}

// Leaves for the recruit page without the closing animation. destroySelf() comes last, so no
// member is used after the page is destroyed.
void clsTurntablePage::onRecruit() {
    if (!isTouchEvent()) {
        return;
    }
    showChatOfHub();
    GetPageManager().showFunctionPage(FunctionPage::Recruit);
    if (clsMainScene* hub = runningHub()) {
        hub->hideUI();
    }
    destroySelf();
}

void clsTurntablePage::close() {
    // closing_ keeps a second tap during the 0.2 s exit from starting another exit and a second
    // destroy(). It is not set back, as the page is gone afterwards.
    if (!isTouchEvent() || closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, getwidget(ui_.get(), kContent), {kCloseSeconds, kCloseSeconds, kCloseScale},
                     [this] {
                         destroy();
                         // Runs after destroy(), which works because it is a free function that
                         // touches no member of the page.
                         showChatOfHub();
                     });
}

void clsTurntablePage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}

// Treats the panel's position as its lower left corner: a panel at (100, 40) sized 80 by 80 gives
// (140, 80). A missing panel gives the origin.
engine::Vec2 clsTurntablePage::slotCentre(int slot) const {
    engine::Node* panel = getwidget(board(), numbered("pnl_item%02d", slot));
    if (panel == nullptr) {
        return {};
    }
    return {panel->position().x + panel->contentSize().width / 2,
            panel->position().y + panel->contentSize().height / 2};
}

// Returns the one moving ring, made on first use and found again through its handle on later
// spins. It hangs on the board because slotCentre gives board coordinates; the page itself is the
// fallback parent.
engine::Node& clsTurntablePage::ring() {
    if (engine::NodePtr made = ring_.lock()) {
        return *made;
    }
    auto made = engine::Sprite::create(kRing);
    made->setAnchorPoint(kRingAnchor);
    ring_ = made;
    if (engine::Node* play = board()) {
        play->addChild(made, kRingZOrder, kRingTag);
    } else {
        addChild(made, kRingZOrder, kRingTag);
    }
    return *made;
}

void clsTurntablePage::showEffect(const std::vector<int>& slots, const std::vector<WeightedLoot>& wheel,
                                  const std::string& machine) {
    // A slot must also have an entry in the table, because land() indexes wheel_ with slot - 1.
    const auto outside = [&wheel](int slot) {
        return slot < 1 || slot > kTurntableSlots || slot > static_cast<int>(wheel.size());
    };
    if (slots.empty() || std::ranges::any_of(slots, outside)) {
        std::string named;
        // The line prints at most 16 slots but still gives the full count, so a very long list
        // cannot flood the log.
        for (std::size_t i = 0; i < slots.size() && i < static_cast<std::size_t>(kTurntableSlots); ++i) {
            named += (i == 0 ? "" : ",") + std::to_string(slots[i]);
        }
        host::logLine("turntable: the server's slot list [" + named + "] of " + std::to_string(slots.size()) +
                      " is empty or names a slot outside 1 to 16; nothing is spun");
        return;
    }
    // Taps are refused from here until the last landing. The refusal above returns before this
    // point, so a rejected list leaves the page usable.
    isTouchEvent_ = false;
    // Copied into the page because the landings read them long after this call has returned.
    slots_ = slots;
    wheel_ = wheel;
    ringPath_.clear();
    pathStarted_ = false;
    // The number is captured by both starters below. A timer left from spin 1 that fires during
    // spin 2 finds 1 != 2 and does nothing.
    const unsigned spin = ++spin_;

    engine::Node& shown = ring();
    // Ends the endless pulse of the previous spin, which can leave the ring at any scale between
    // 0.95 and 1.05; hence the reset to 1 below. The ring stays hidden on slot 1 until the path
    // starts.
    shown.stopAllActions();
    shown.setPosition(slotCentre(1));
    shown.setVisible(false);
    shown.setScale(1);

    if (engine::Node* play = board()) {
        // Cuts off run sounds still queued from an earlier spin, so that two series do not
        // overlap.
        play->stopAllActions();
        play->runAction(engine::sequence(
            engine::callFunc([] { playSoundEfc(kStartSound); }), engine::delayTime(kStartSoundPause),
            engine::repeat(engine::sequence(engine::callFunc([] { playSoundEfc(kRunSound); }),
                                            engine::delayTime(kRunSoundPause)),
                           kRunSounds)));
    }

    if (armature_) {
        armature_->removeFromParent();
    }
    armature_ = addArmature(machine);
    engine::Node* content = getwidget(ui_.get(), kContent);
    if (engine::Node* background = getwidget(content, kBackground)) {
        armature_->setPosition(background->position());
    }
    armature_->setMovementEventCallback(
        [this, spin](engine::Armature& played, engine::MovementEvent event, const std::string& movement) {
            // Movement "1" is the lead-in. Its end switches to "2" and starts the path; the name
            // test keeps the end of "2" from doing so again.
            if (event == engine::MovementEvent::Complete && movement == "1") {
                played.play("2");
                startPath(spin);
            }
        });
    if (content != nullptr) {
        content->addChild(armature_, kEffectZOrder);
    }
    armature_->play("1");
    // The lead-in is the machine's; the path starts anyway once its time is up.
    runAction(engine::sequence(engine::delayTime(kLeadInLimit),
                               engine::callFunc([this, spin] { startPath(spin); })));
}

// Called by the armature's callback and by the timer; whichever comes first wins and the other
// returns here. It queues the whole spin as one sequence on the ring, so moves and landings keep
// their order.
void clsTurntablePage::startPath(unsigned spin) {
    if (spin != spin_ || pathStarted_) {
        return;
    }
    pathStarted_ = true;
    engine::Node& shown = ring();
    shown.setVisible(true);

    std::vector<engine::ActionPtr> steps;
    // front() relies on showEffect having refused an empty list.
    const std::vector<RingMove> lead = firstStopPath(slots_.front());
    double leadSeconds = 0;
    for (const RingMove& move : lead) {
        leadSeconds += move.seconds;
        steps.push_back(engine::callFunc([] { playSoundEfc(kRunSound); }));
        // The ring waits on a slot as long as it then takes to reach the next, so the lead lasts
        // twice leadSeconds. A move of 0.06 s takes 0.12 s in all.
        steps.push_back(engine::delayTime(move.seconds));
        steps.push_back(engine::moveTo(move.seconds, slotCentre(move.slot)));
    }
    ringPath_ = lead;
    // The lead ends on slots_[0], so stop 0 lands without further moves. Each later stop first
    // walks on from the one before it: slots 9 and 12 add the moves 10, 11 and 12 between the two
    // landings.
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (k > 0) {
            for (const RingMove& move : nextStopPath(slots_[k - 1], slots_[k])) {
                ringPath_.push_back(move);
                steps.push_back(engine::moveTo(move.seconds, slotCentre(move.slot)));
            }
        }
        steps.push_back(engine::callFunc([this, k] { land(k); }));
        steps.push_back(engine::delayTime(kLandingPause));
    }
    shown.runAction(engine::sequence(std::move(steps)));
    if (armature_) {
        armature_->runAction(engine::fadeOut(leadSeconds + kMachineFadeAfterPath));
    }
}

// Runs from the ring's sequence, once for each entry of slots_. The first landing takes the
// machine away and the last gives input back; a spin of one turn does both at once.
void clsTurntablePage::land(std::size_t stop) {
    const int slot = slots_[stop];
    const bool first = stop == 0;
    const bool last = stop + 1 == slots_.size();
    if (first) {
        // A single turn leaves no mark, as the ring itself rests on the slot. In a multi-turn spin
        // the ring moves on, so the stops are marked on their frames.
        if (!last) {
            mark(slot);
        }
        if (armature_) {
            armature_->removeFromParent();
            // Reset as well as removed, so the next showEffect does not try to remove it again.
            armature_.reset();
        }
    }
    playSoundEfc(kEndSound);
    const LootTriple& loot = wheel_[static_cast<std::size_t>(slot - 1)].loot;
    awardShow(loot.type, loot.id, loot.count);
    if (engine::Node* panel = getwidget(board(), numbered("pnl_item%02d", slot))) {
        playOnce(*panel, kLanding, {panel->contentSize().width / 2, panel->contentSize().height / 2});
    }
    engine::Node* content = getwidget(ui_.get(), kContent);
    if (engine::Node* background = getwidget(content, kBackground)) {
        playOnce(*content, kHit, background->position());
    }
    if (!first) {
        mark(slot);
    }
    if (last) {
        // Input returns with the last prize, without waiting for the landing pause still queued
        // behind it.
        isTouchEvent_ = true;
        pulse(ring());
    }
}

// Swings between 1.05 and 0.95, 0.8 s each way, and never ends by itself; it stops when the node's
// actions are stopped or the node goes.
void clsTurntablePage::pulse(engine::Node& ring) {
    ring.runAction(engine::repeatForever(engine::sequence(engine::scaleTo(kPulseSeconds, kPulseHigh),
                                                          engine::scaleTo(kPulseSeconds, kPulseLow))));
}

void clsTurntablePage::mark(int slot) {
    engine::Node* frame = getwidget(board(), numbered("img_kuang%02d", slot));
    // A slot drawn twice in one spin keeps its first mark, and the second landing adds none.
    if (frame == nullptr || frame->childByTag(kRingTag) != nullptr) {
        return;
    }
    auto marked = engine::Sprite::create(kRing);
    marked->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
    frame->addChild(marked, kRingZOrder, kRingTag);
    pulse(*marked);
}

// Searches the slot frames only, so the moving ring, which carries the same tag under the board,
// stays.
void clsTurntablePage::removeImg() {
    for (int slot = 1; slot <= kTurntableSlots; ++slot) {
        if (engine::Node* frame = getwidget(board(), numbered("img_kuang%02d", slot))) {
            frame->removeChildByTag(kRingTag);
        }
    }
}

clsGemTurntablePage::clsGemTurntablePage() : clsTurntablePage(Unbound{}, kLayout, kTagGemTurntablePage) {
    initView(ch_getGemTurntableAward());
    bindClosing();
    // Neither onPlay is virtual; this lambda calls the gem wheel's own, which hides the base's.
    addButtonStyleAndEvent(board(), "btn_play", [this](ui::Widget&) { onPlay(); });
    addButtonStyleAndEvent(board(), "btn_shichou", [this](ui::Widget&) { onTen(); });
    setNumberValue(board(), WidgetPath{"img_hengtiao", "lba_xiaohao"}, VAR_TURNTABLE_GEM_COST);
    update();
    placeContent();
}

void clsGemTurntablePage::update() {
    const bool free = g_User.turntableGemCount.value_or(0) > 0;
    engine::Node* bar = getwidget(board(), "img_hengtiao");
    setWidgetVisible(bar, "img_mianfei", free);
    setWidgetVisible(bar, "img_yuanbao", !free);
    setWidgetVisible(bar, "lba_xiaohao", !free);
}

void clsGemTurntablePage::onPlay() {
    if (!isTouchEvent()) {
        return;
    }
    // A free turn is sent at once, without the gem check or the question.
    if (g_User.turntableGemCount.value_or(0) > 0) {
        send(false);
        return;
    }
    if (g_User.gem.value_or(0) < VAR_TURNTABLE_GEM_COST) {
        showTips(kTipGemShortage);
        return;
    }
    showTips(
        {kTipConfirmSpend, VAR_TURNTABLE_GEM_COST},
        [page = handle()] {
            if (auto wheel = std::dynamic_pointer_cast<clsGemTurntablePage>(page.lock())) {
                wheel->send(false);
            }
        },
        [] {});
}

void clsGemTurntablePage::onTen() {
    if (!isTouchEvent()) {
        return;
    }
    // The free turns left go into the price. A balance equal to the price passes, and the question
    // is asked whatever the price is.
    const int price = ch_getGemTurntableCost(kGemTurntableTenTurns, g_User.turntableGemCount.value_or(0));
    if (g_User.gem.value_or(0) < price) {
        showTips(kTipGemShortage);
        return;
    }
    showTips(
        {kTipConfirmSpend, price},
        [page = handle()] {
            if (auto wheel = std::dynamic_pointer_cast<clsGemTurntablePage>(page.lock())) {
                wheel->send(true);
            }
        },
        [] {});
}

void clsGemTurntablePage::send(bool tenTurns) {
    // Clears the marks of the last ten-turn spin before the next one can add its own.
    removeImg();
    gemTurntableRequest request;
    request.set_istencount(tenTurns);
    // Here the name means the gem wheel's own constant, which hides the base's
    // "turntableResponse".
    sendMsg("gemTurntableRequest", request, kSpinAnswer);
}
