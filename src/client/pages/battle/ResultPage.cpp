/*
 * Reveals a battle's result as a timed chain and then lets the player leave. show() starts it: the
 * content drops out of place, the head lands, portraits and stars appear, the content rises, the
 * counters roll, and the subclass's showKindBlock() adds its own block and must end in
 * finishReveal(). Each stage starts the next by a delay or an action's callback. Taps follow two
 * flags: nothing happens before bSkipShow_, the rest is sped up until bShowAllResult_, and after
 * that a tap leaves. leaving_ makes the exit happen once.
 */
#include "client/pages/battle/ResultPage.h"

#include "CH/services/RuleServices.h"
#include "client/pages/battle/LeadHero.h"
#include "client/pages/battle/LeaveBattle.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/utils/Effects.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <array>
#include <vector>

using engine::callFunc;
using engine::delayTime;
using engine::easeOut;
using engine::fadeIn;
using engine::fadeOut;
using engine::fadeTo;
using engine::moveBy;
using engine::moveTo;
using engine::repeatForever;
using engine::scaleTo;
using engine::sequence;
using engine::spawn;
using engine::Vec2;

namespace {

constexpr const char* kContent = "pnl_content";
constexpr const char* kBody = "img_bg";
constexpr double kDrop = 100;
constexpr double kBlinkHalf = 0.5;
constexpr double kEase = 2;
constexpr double kRollGap = 0.51;
constexpr std::size_t kMaxPortraits = 3;

struct Counter {
    const char* label;
    const char* icon;
};
constexpr Counter kExp{"lba_exp", "img_exp"};
constexpr Counter kGold{"lba_gold", "img_gold"};
constexpr Counter kPrestige{"lba_shengwang", "img_shengwang"};
constexpr Counter kDragonGold{"lba_longyuan", "img_longyuan"};
constexpr Counter kContribution{"lba_gongxun", "img_gongxun"};
// Holds all the counters, so showCounters() can hide the whole strip before it picks two.
constexpr std::array kCounters{kExp, kGold, kPrestige, kDragonGold, kContribution};

WidgetPath onStrip(const char* name) {
    return {"pnl_content", "img_bg", "img_heitiao", name};
}

// The counter beside gold that the kind shows.
Counter kindCounter(BattleType type) {
    switch (type) {
    case BattleType::PVB:
        return kDragonGold;
    case BattleType::PVR:
        return kPrestige;
    case BattleType::PVFB:
        return kContribution;
    // The remaining kinds show experience.
    default:
        return kExp;
    }
}

// The lead hero first, then up to two other line-up partners drawn without repeats; a
// partner without a hero row is left out.
std::vector<const HeroRow*> portraitRows() {
    std::vector<const OwnedHero*> others = lineupLeadFirst();
    std::vector<const OwnedHero*> chosen;
    // Without a lead in the line-up the front is an ordinary partner, who stays in the draw with
    // the others.
    if (!others.empty() && isLeadHero(others.front()->type)) {
        chosen.push_back(others.front());
        others.erase(others.begin());
    }
    while (chosen.size() < kMaxPortraits && !others.empty()) {
        // The draw counts from 1: a 3 takes the element at index 2. Erasing it afterwards rules
        // out repeats, and the loop ends early when fewer than three partners exist.
        const int drawn = ruleRandom(1, static_cast<int>(others.size()));
        const auto at = others.begin() + (drawn - 1);
        chosen.push_back(*at);
        others.erase(at);
    }
    std::vector<const HeroRow*> rows;
    for (const OwnedHero* hero : chosen) {
        if (const HeroRow* row = g_heroConfig.find(hero->type)) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

clsResultPage::clsResultPage(std::string layout, ResultInfo resultInfo)
    : clsBasePage(std::move(layout)), resultInfo_(std::move(resultInfo)),
      isWin_(resultInfo_.result == static_cast<int>(Enum_Result::Win)) {
    setTag(kTagResultPage);
    setLocalZOrder(kZOrder);
    addTouchEndEvent(*ui_, [this](ui::Widget&) { onTap(); });
    setWidgetVisible(ui_.get(), {kContent, kBody, "img_heitiao"}, false);
    for (const Counter& counter : {kExp, kGold, kPrestige, kDragonGold}) {
        setNumberValue(ui_.get(), onStrip(counter.label), "/0");
    }
    if (auto* mark = getwidget(ui_.get(), inBlock({"img_continue"}))) {
        // The blink already runs while the mark is hidden; finishReveal() only has to make it
        // visible.
        mark->runAction(repeatForever(sequence(fadeOut(kBlinkHalf), fadeIn(kBlinkHalf))));
        mark->setVisible(false);
    }
    if (auto* content = getwidget(ui_.get(), kContent)) {
        content->setCascadeOpacityEnabled(true);
        adjustAnchorPointToCenter(*content);
        content->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
        // Leaves 40 units of height free and never enlarges: a height of 640 gives 600 / 960 =
        // 0.625, while 1000 or more gives 1.
        content->setScale(std::min(960.0, g_windowsSize.height - 40) / 960);
    }
}

// Callers give only the part of the path below the block, so "img_continue" becomes pnl_content,
// img_bg, img_ditu, img_continue.
WidgetPath clsResultPage::inBlock(std::initializer_list<std::string> names) {
    std::vector<std::string> path{kContent, kBody, "img_ditu"};
    path.insert(path.end(), names);
    return path;
}

void clsResultPage::onEnter() {
    audio::audioEngine().stopMusic();
    // enterSound() is virtual, and a call from the base constructor would not reach the subclass's
    // sound.
    playSoundEfc(enterSound());
}

void clsResultPage::onCleanup() {
    // A page that goes while fast-forwarded must not leave the next scene racing.
    engine::director().scheduler().setTimeScale(g_speed);
    clsBasePage::onCleanup();
}

void clsResultPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    bFirstEnter_ = true;
    showContent();
    setTag(kTagResultPage);
}

// The wait is an action on the page, so the scheduler's time scale shortens it as well; that is
// how fast-forwarding speeds up the whole chain.
void clsResultPage::after(double seconds, std::function<void()> step) {
    runAction(sequence(delayTime(seconds), callFunc(std::move(step))));
}

void clsResultPage::showContent() {
    dropContent();
    // Subclasses set img_head in their constructors; without it the chain goes on at once, without
    // the landing.
    if (img_head == nullptr) {
        showPortraits();
        return;
    }
    runShadowAction(*img_head, 1.4, 1, [this] { showPortraits(); });
}

// Runs once per reveal: a second call would record the lowered place as the body's home, and
// riseContent() would stop short.
void clsResultPage::dropContent() {
    auto* body = getwidget(ui_.get(), {kContent, kBody});
    if (img_head != nullptr) {
        img_head->setPosition(img_head->position() - Vec2{0, kDrop});
    }
    if (body != nullptr) {
        bodyHome_ = body->position();
        body->setPosition(*bodyHome_ - Vec2{0, kDrop});
        body->setOpacity(0);
    }
}

void clsResultPage::showPortraits() {
    auto* content = getwidget(ui_.get(), kContent);
    // Portraits are placed relative to the head and added to the content, so without either the
    // chain skips to the stars.
    if (img_head == nullptr || content == nullptr) {
        showStars();
        return;
    }
    img_head->setLocalZOrder(100);
    // In order of the rows: the lead in the middle, the second to the left, the third to the
    // right.
    static constexpr std::array<Vec2, kMaxPortraits> kOffsets{Vec2{0, 250}, Vec2{-120, 250}, Vec2{120, 250}};
    const std::vector<const HeroRow*> rows = portraitRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Measured from the lowered head. With the head at y 500 the lead starts at 650,
        // overshoots to 770 and settles at 750; riseContent() later lifts it together with the
        // head.
        const Vec2 place = img_head->position() + kOffsets[k];
        auto portrait = ui::ImageView::create(ui::TextureRef::file(rows[k]->imageBody));
        portrait->setName("img_portrait" + std::to_string(k + 1));
        portrait->setPosition(place - Vec2{0, kDrop});
        portrait->setOpacity(0);
        // The lead gets 99, the next ones 98 and 97, all below the head at 100.
        content->addChild(portrait, 99 - static_cast<int>(k));
        portrait->runAction(sequence(delayTime(0.1 * static_cast<double>(k)),
                                     spawn(fadeIn(0.08), easeOut(moveTo(0.08, place + Vec2{0, 20}), kEase)),
                                     easeOut(moveTo(0.04, place), kEase)));
    }
    // The third portrait starts at 0.2 s and needs 0.12 s, so it is done at 0.32 s, before the
    // stars start at 0.36 s. Without portraits there is no wait.
    after(0.12 * static_cast<double>(rows.size()), [this] { showStars(); });
}

void clsResultPage::showStars() {
    // Keeps a count outside 0 to 3 from asking for other star widgets or stretching the wait
    // below.
    const int stars = std::clamp(resultInfo_.stars, 0, 3);
    for (int i = 1; i <= stars; ++i) {
        auto* star = img_head != nullptr ? getwidget(img_head, "img_xing" + std::to_string(i)) : nullptr;
        if (star == nullptr) {
            continue;
        }
        star->setVisible(true);
        star->setScale(10);
        star->setOpacity(0);
        // Stars fall 0.2 s apart, each shrinking from ten times its size in 0.1 s and shaking the
        // page as it lands. The third lands at 0.5 s, and the next stage starts at 0.7 s.
        star->runAction(sequence(delayTime(0.2 * (i - 1)),
                                 spawn(easeOut(scaleTo(0.1, 1), kEase), easeOut(fadeIn(0.05), kEase)),
                                 callFunc([this] {
                                     shadePage();
                                     playSoundEfc("eft_star_down");
                                 })));
    }
    after(0.2 * stars + 0.1, [this] { riseContent(); });
}

void clsResultPage::riseContent() {
    auto* content = getwidget(ui_.get(), kContent);
    auto* body = getwidget(ui_.get(), {kContent, kBody});
    if (content != nullptr && body != nullptr && bodyHome_) {
        body->runAction(easeOut(fadeTo(0.4, 255), kEase));
        const Vec2 rise = *bodyHome_ - body->position();
        // Each child moves by the same offset, since each has its own resting place; an absolute
        // target would pile them up.
        for (const engine::NodePtr& child : content->children()) {
            child->runAction(easeOut(moveBy(0.2, rise), kEase));
        }
    }
    after(0.4, [this] {
        // From here taps count, so only the counters and the subclass's block can be
        // fast-forwarded.
        bSkipShow_ = true;
        showCounters();
    });
}

void clsResultPage::showCounters() {
    setWidgetVisible(ui_.get(), {kContent, kBody, "img_heitiao"}, true);
    const BattleType type = battleType();
    for (const Counter& counter : kCounters) {
        setWidgetVisible(ui_.get(), onStrip(counter.label), false);
        setWidgetVisible(ui_.get(), onStrip(counter.icon), false);
    }
    // Gold is always shown, next to the one counter that belongs to the battle kind.
    for (const Counter& counter : {kGold, kindCounter(type)}) {
        setWidgetVisible(ui_.get(), onStrip(counter.label), true);
        setWidgetVisible(ui_.get(), onStrip(counter.icon), true);
    }
    const ResultInfo& r = resultInfo_;
    // With nothing to roll, both waits are skipped and the subclass's block shows at once.
    if (r.exp == 0 && r.prestige == 0 && r.gold == 0 && r.dragonGold == 0 && r.contribution == 0) {
        showKindBlock();
        return;
    }
    const auto roll = [this](const Counter& counter, double value) {
        if (auto* label = getwidget<ui::Widget>(ui_.get(), onStrip(counter.label))) {
            addNumber(*label, value);
        }
    };
    // One amount rolls before gold: the first that is not 0, in this order. The last branch is
    // reached when only gold was won and rolls experience to 0.
    if (r.exp != 0) {
        roll(kExp, static_cast<double>(r.exp));
    } else if (r.prestige != 0) {
        roll(kPrestige, static_cast<double>(r.prestige));
    } else if (r.dragonGold != 0) {
        roll(kDragonGold, static_cast<double>(r.dragonGold));
    } else if (r.contribution != 0) {
        roll(kContribution, static_cast<double>(r.contribution));
    } else {
        roll(kExp, static_cast<double>(r.exp));
    }
    // roll is copied because this runs after the function has returned. Two gaps of 0.51 s pass
    // before the subclass's block.
    after(kRollGap, [this, roll] {
        roll(kGold, static_cast<double>(resultInfo_.gold));
        after(kRollGap, [this] { showKindBlock(); });
    });
}

// Until a subclass calls this, taps only speed the page up and cannot leave it.
void clsResultPage::finishReveal() {
    bShowAllResult_ = true;
    engine::director().scheduler().setTimeScale(g_speed);
    setWidgetVisible(ui_.get(), inBlock({"img_continue"}), true);
}

void clsResultPage::showAllResult() {
    if (bShowAllResult_) {
        return;
    }
    // Skips no step: the remaining stages run in the same order, only faster, until finishReveal()
    // restores the speed.
    engine::director().scheduler().setTimeScale(kFastForward);
}

void clsResultPage::shadePage() {
    auto* content = getwidget(ui_.get(), kContent);
    if (content == nullptr) {
        return;
    }
    bShaked_ = true;
    // Taken at the first shake only, so later ones return to the same place and shifts cannot add
    // up.
    if (!shakeHome_) {
        shakeHome_ = content->position();
    }
    // Stops actions on the content node itself; its children's own actions go on.
    content->stopAllActions();
    std::vector<engine::ActionPtr> moves;
    moves.push_back(easeOut(moveBy(0.01, {-5, 0}), kEase));
    // The steps cancel out: -5, then three pairs of +10 and -10, then +5 end at 0 after 0.14 s.
    for (int i = 0; i < 6; ++i) {
        moves.push_back(easeOut(moveBy(0.02, {i % 2 == 0 ? 10.0 : -10.0, 0}), kEase));
    }
    moves.push_back(easeOut(moveBy(0.01, {5, 0}), kEase));
    moves.push_back(callFunc([this, content] {
        content->setPosition(*shakeHome_);
        bShaked_ = false;
    }));
    content->runAction(sequence(std::move(moves)));
}

void clsResultPage::onTap() {
    if (!bSkipShow_) {
        return;
    }
    if (!bShowAllResult_) {
        showAllResult();
        return;
    }
    if (leaving_) {
        return;
    }
    // The level-up page opens only when the record's hero is the lead in the line-up; otherwise
    // the tap leaves directly.
    const OwnedHero* lead = resultInfo_.leadUpLevel ? lineupLead(resultInfo_.leadUpLevel->leadId) : nullptr;
    if (lead == nullptr) {
        leave();
        return;
    }
    // Set here and not through leave(), which would start the transition now; the battle is left
    // when the level-up page closes.
    leaving_ = true;
    auto levelUp = clsLevelUpPage::create(*resultInfo_.leadUpLevel);
    levelUp->setDestroyListener([] { leaveBattle(); });
    levelUp->show();
    // Hidden, not destroyed: it goes with the battle scene.
    setVisible(false);
}

void clsResultPage::leave(std::function<void()> whenCovered) {
    // Shared by taps and the subclasses' buttons: the first caller decides what follows, and a
    // later callback is dropped.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    leaveBattle(std::move(whenCovered));
}
