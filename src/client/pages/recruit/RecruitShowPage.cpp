/*
 * Plays a recruit answer as a chain of engine callbacks. onRecievedMsg() stores the message,
 * dresses the armature and starts movement "1"; its end starts "2" and either presents a
 * ten-recruit at once or drops the stars of a single partner, with a delayed action presenting
 * afterwards. bCanDestroy_ is the switch between playing and presented: update() shows controls
 * only while it is true. Since the page is reused, each message first clears that flag and cancels
 * what is left of the previous star drop.
 */
#include "client/pages/recruit/RecruitShowPage.h"

#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/pages/TabShell.h"
#include "client/pages/recruit/RecruitPage.h"
#include "client/pages/recruit/RecruitRequest.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Console.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct KindShow {
    const char* armature;
    const char* sound;
};

// The return after the switch serves ITEM and also gives a value outside the enum a defined
// result.
KindShow kindShow(RecruitType kind) {
    switch (kind) {
    case GEM_TEN:
        return {"ani_jiemianeffect_shilianchou", "shilianchou"};
    case GEM_ONE:
    case HERO_SHOW:
        return {"ani_jiemianeffect_yuanbaochouka", "yuanbaochouka"};
    case ITEM:
        break;
    }
    return {"ani_jiemianeffect_daojuchouka", "daojuchouka"};
}

// The controls update() hides before it shows those of the kind.
const std::array<const char*, 11> kControls = {
    "btn_close",     "btn_one",        "btn_ten",        "btn_check",      "img_tishi1", "img_tishi2",
    "img_wenzi_300", "img_wenzi_2800", "img_zhaomuling", "lba_zhaomuling", "lbf_name"};

// Widget numbers start at 1, so star(3) is "img_star03". The fixed zero suits one-digit numbers
// only, which kStars keeps to.
std::string star(int i) {
    return "img_star0" + std::to_string(i);
}
std::string cardName(int i) {
    return "lbf_name_" + std::to_string(i);
}
std::string cardButton(int i) {
    return "btn_huoban_" + std::to_string(i);
}

// Stars begin at ten times their size and take turns 0.2 s apart. Each lands after 0.1 s, so one
// is down before the next starts.
constexpr double kStarStartScale = 10;
constexpr double kStarStep = 0.2;
constexpr double kStarScaleSeconds = 0.1;
constexpr double kStarFadeSeconds = 0.05;
constexpr double kStarEaseRate = 2;
constexpr double kPresentAfterStars = 0.1;

// The shake: the first and last moves are half as long and as far as the six between.
constexpr double kShakeHalfSeconds = 0.01;
constexpr double kShakeSeconds = 0.02;
constexpr double kShakeDistance = 10;
constexpr int kShakeSwings = 6;
constexpr double kShakeEaseRate = 2;

// A message without a type counts as ITEM silently, while one outside 1 to 4, such as 5, is logged
// first. The cast at the end therefore yields only declared kinds.
RecruitType kindOf(const responseRecruit& message) {
    if (!message.has_type()) {
        return ITEM;
    }
    const int type = message.type();
    if (type < ITEM || type > HERO_SHOW) {
        echoError("clsRecruitShowPage: recruit kind " + std::to_string(type) +
                  " is played as a normal recruit");
        return ITEM;
    }
    return static_cast<RecruitType>(type);
}

} // namespace

clsRecruitShowPage::clsRecruitShowPage() : clsBasePage(kLayout) {
    bindButtons();
    // Read before any drop, because dropStars() moves img_star03 along with the other stars and
    // its place would be lost as the centre.
    if (engine::Node* anchor = getwidget(ui_.get(), star(3))) {
        starAnchor_ = anchor->position();
    }
    // Kept so that update() can put the button back after a HERO_SHOW has moved it.
    if (engine::Node* check = getwidget(ui_.get(), "btn_check")) {
        checkHome_ = check->position();
    }
    // bCanDestroy_ is still unset here, so this call hides the controls until a message has
    // played.
    update();
    setTag(kTagRecruitShowPage);
}

void clsRecruitShowPage::bindButtons() {
    engine::Node* root = ui_.get();
    addButtonStyleAndEvent(root, "btn_close", [this](ui::Widget&) { closePage(); });
    // The kind is read at the press, not at binding, so the button repeats whatever was shown
    // last: a token recruit again, otherwise a single gem recruit.
    addButtonStyleAndEvent(root, "btn_one",
                           [this](ui::Widget&) { sendRecruit(recruitType_ == ITEM ? ITEM : GEM_ONE); });
    addButtonStyleAndEvent(root, "btn_ten", [](ui::Widget&) { sendRecruit(GEM_TEN); });
    addButtonStyleAndEvent(root, "btn_check", [this](ui::Widget&) { openCard(0); });
    engine::Node* cards = getwidget(root, kCards);
    for (int i = 1; i <= kTenCards; ++i) {
        // Buttons count from 1 and the message's list from 0: btn_huoban_1 opens entry 0.
        addButtonStyleAndEvent(cards, cardButton(i), [this, i](ui::Widget&) { openCard(i - 1); });
    }
}

void clsRecruitShowPage::show() {
    addToRunningScene();
    setTag(kTagRecruitShowPage);
}

void clsRecruitShowPage::closePage() {
    auto* recruit = openTab<clsRecruitPage>(kTagHeroPage, clsTabShell::kContentPath, kTagRecruitPage);
    // A popup left open would cover the tab again, so it is hidden if it was ever made. destroy()
    // stays last because nothing of this page is used after it.
    if (recruit != nullptr && recruit->subPage() != nullptr) {
        recruit->subPage()->hide();
    }
    destroy();
}

void clsRecruitShowPage::openCard(int index) const {
    // A card without a partner in the message, as in a short ten-recruit, does nothing when
    // pressed.
    if (!recruitMsg_ || index >= recruitMsg_->herotypes_size()) {
        return;
    }
    const IconCardOpeners& openers = iconCardOpeners();
    if (!openers.heroInfo) {
        echoError("clsRecruitShowPage: no opener of clsHeroInfoPage");
        return;
    }
    openers.heroInfo({.type = recruitMsg_->herotypes(index)}, kCardZOrder);
}

int clsRecruitShowPage::shownCards() const {
    if (!recruitMsg_) {
        return 0;
    }
    const int listed = recruitMsg_->herotypes_size();
    // A ten-recruit listing 7 partners gives 7 and one listing 12 gives 10. Other kinds give 1, or
    // 0 for an empty list. The result depends on recruitType_, which must be set before this is
    // called.
    return recruitType_ == GEM_TEN ? std::min(listed, kTenCards) : std::min(listed, 1);
}

void clsRecruitShowPage::update() {
    engine::Node* root = ui_.get();
    engine::Node* cards = getwidget(root, kCards);
    // Hiding everything first means that no control of the previous kind survives when the page is
    // reused for another.
    for (const char* control : kControls) {
        setWidgetVisible(root, control, false);
    }
    for (int i = 1; i <= kTenCards; ++i) {
        setWidgetVisible(cards, cardName(i), false);
        setWidgetVisible(cards, cardButton(i), false);
    }
    // Unset and false both end here, so the page has no controls before the first message or while
    // one plays.
    if (!bCanDestroy_.value_or(false)) {
        return;
    }
    std::vector<const char*> shown;
    switch (recruitType_) {
    case ITEM:
        shown = {"btn_one", "btn_close", "btn_check", "lbf_name", "img_zhaomuling", "lba_zhaomuling"};
        break;
    case GEM_ONE:
        shown = {"btn_one", "btn_close", "btn_check", "lbf_name", "img_wenzi_300"};
        // Without the count in the record neither hint is shown, rather than a guessed number.
        if (g_User.gemRecruitCount) {
            const RecruitHint hint = recruitHint(*g_User.gemRecruitCount);
            shown.push_back(hint.sureNext ? "img_tishi2" : "img_tishi1");
            if (!hint.sureNext) {
                setNumberValue(root, WidgetPath{"img_tishi1", "lba_count"}, hint.remaining);
            }
        }
        break;
    case GEM_TEN:
        shown = {"btn_ten", "btn_close", "img_wenzi_2800"};
        // Only the cards the list fills: a short list leaves the rest hidden.
        for (int i = 1; i <= shownCards(); ++i) {
            setWidgetVisible(cards, cardName(i), true);
            setWidgetVisible(cards, cardButton(i), true);
        }
        break;
    case HERO_SHOW:
        shown = {"btn_check", "lbf_name", "btn_close"};
        break;
    }
    for (const char* control : shown) {
        setWidgetVisible(root, control, true);
    }
    if (engine::Node* check = getwidget(root, "btn_check")) {
        engine::Node* one = getwidget(root, "btn_one");
        // HERO_SHOW offers no repeat, so btn_check takes the free place of btn_one; the other
        // kinds move it back.
        check->setPosition(recruitType_ == HERO_SHOW && one != nullptr ? one->position() : checkHome_);
    }
    setNumberValue(root, "lba_zhaomuling",
                   atlasSign(AtlasSign::Times) + std::to_string(g_User.getItemCount(VAR_RECRUIT_ITEMTYPE)));
}

void clsRecruitShowPage::onRecievedMsg(const responseRecruit& message) {
    // Cleared before update() so that this call hides the controls of the last result.
    bCanDestroy_ = false;
    update();
    stopDrop();
    if (armature_) {
        armature_->removeFromParent();
        armature_.reset();
    }
    // A copy is kept because the cards, the stars and openCard() read the partners long after this
    // call has returned.
    recruitMsg_ = message;
    recruitType_ = kindOf(message);
    // A wrong number is only reported; the animation still plays with the partners that came.
    if (recruitType_ == GEM_TEN && message.herotypes_size() != kTenCards) {
        echoError("clsRecruitShowPage: a ten-recruit of " + std::to_string(message.herotypes_size()) +
                  " partners; the cards without one stay empty");
    }
    const KindShow kind = kindShow(recruitType_);
    armature_ = addArmature(kind.armature);
    // Needs the new message, kind and armature, all set above.
    dressCards();
    playSoundEfc(kind.sound);
    // All stars are hidden, not just the coming ones: after a six-star partner, a four-star one
    // would otherwise keep two old stars.
    for (int i = 1; i <= kStars; ++i) {
        setWidgetVisible(ui_.get(), star(i), false);
    }
    const engine::Size window = ui_->contentSize();
    armature_->setPosition(window.width / 2, window.height / 2);
    // Under the layout's labels and buttons, over its background.
    ui_->addChild(armature_, -1);
    armature_->setMovementEventCallback([this](engine::Armature&, engine::MovementEvent event,
                                               const std::string& movement) { onMovement(event, movement); });
    // Started last, once skins, position and callback are in place.
    armature_->play("1");
}

void clsRecruitShowPage::dressCards() {
    engine::Node* cards = getwidget(ui_.get(), kCards);
    const int count = shownCards();
    for (int i = 1; i <= count; ++i) {
        const HeroRow* row = g_heroConfig.find(recruitMsg_->herotypes(i - 1));
        // A partner without a row loses only its own picture and name; the loop goes on with the
        // rest.
        if (row == nullptr) {
            echoError("clsRecruitShowPage: no partner row " + std::to_string(recruitMsg_->herotypes(i - 1)));
            continue;
        }
        const std::string index = std::to_string(i);
        changeArmatureSkin(*armature_, "kapai" + index, engine::Sprite::create(row->imageBody));
        // A single partner's name is a label directly under the layout root, while the ten names
        // sit in the kCards panel. Both the path and its parent must switch together.
        const WidgetPath name = recruitType_ == GEM_TEN ? WidgetPath{cardName(i)} : WidgetPath{"lbf_name"};
        engine::Node* parent = recruitType_ == GEM_TEN ? cards : ui_.get();
        setLabelText(parent, name, row->name);
        setWidgetColor(parent, name, getHeroNameColor(row->quality));
        // Only purple and better cards keep their back and glow layers.
        if (recruitType_ == GEM_TEN && row->quality < VAR_QUALITY_ZI) {
            // An empty node takes the place of the layer's skin and draws nothing.
            changeArmatureSkin(*armature_, "d" + index, std::make_shared<engine::Node>());
            changeArmatureSkin(*armature_, "s" + index, std::make_shared<engine::Node>());
        }
    }
}

void clsRecruitShowPage::onMovement(engine::MovementEvent event, const std::string& movement) {
    if (event != engine::MovementEvent::Complete) {
        return;
    }
    // Ten cards have no star drop and are presented as "2" begins. A single partner waits for
    // dropStars() to finish.
    if (movement == "1") {
        armature_->play("2");
        if (recruitType_ == GEM_TEN) {
            present();
        } else {
            dropStars();
        }
    } else if (movement == "2") {
        // Changes nothing visible while stars are still falling, as bCanDestroy_ is false then.
        // Once presented, it redraws the hint and token count from the current record.
        update();
    }
}

void clsRecruitShowPage::dropStars() {
    setWidgetVisible(ui_.get(), "lbf_name", true);
    const HeroRow* row = shownCards() > 0 ? g_heroConfig.find(recruitMsg_->herotypes(0)) : nullptr;
    // No partner or no row means no stars, and the page is then presented after 0.1 s. The count
    // never passes 6, which matches kStars, so stopDrop() reaches each star started here.
    const int count = row != nullptr ? recruitStarCount(row->quality) : 0;
    engine::Node* anchor = getwidget(ui_.get(), star(3));
    const double width = anchor != nullptr ? anchor->contentSize().width : 0;
    const std::vector<double> offsets = recruitStarOffsets(count, width);
    for (int i = 1; i <= count; ++i) {
        engine::Node* shown = getwidget(ui_.get(), star(i));
        if (shown == nullptr) {
            continue;
        }
        // Placed from the stored anchor, since img_star03 may still stand where an earlier row put
        // it.
        shown->setPosition(starAnchor_.x + offsets[i - 1], starAnchor_.y);
        shown->setVisible(true);
        shown->setScale(kStarStartScale);
        shown->setOpacity(0);
        // The star waits its turn, shrinks to size 1 while fading in during the first half of
        // that, then shakes the page as it lands.
        shown->runAction(engine::sequence(
            engine::delayTime(kStarStep * (i - 1)),
            engine::spawn(engine::easeOut(engine::scaleTo(kStarScaleSeconds, 1), kStarEaseRate),
                          engine::fadeIn(kStarFadeSeconds)),
            engine::callFunc([this] {
                shadePage();
                playSoundEfc("eft_star_down");
            })));
    }
    // With four stars the last starts at 0.6 s and lands at 0.7 s; the page is presented at 0.9 s.
    // The handle is kept so that a new message can cancel this.
    presenting_ = runAction(
        engine::sequence(engine::delayTime(kStarStep * count + kPresentAfterStars), engine::callFunc([this] {
                             // The action is ending, so its handle is dropped before stopDrop()
                             // could use it again.
                             presenting_.reset();
                             present();
                         })));
}

void clsRecruitShowPage::present() {
    bCanDestroy_ = true;
    update();
}

// Cancels both halves of a running drop. A leftover present() would show the controls over the new
// animation, and leftover stars would go on shaking the page.
void clsRecruitShowPage::stopDrop() {
    if (presenting_) {
        stopAction(*presenting_);
        presenting_.reset();
    }
    for (int i = 1; i <= kStars; ++i) {
        if (engine::Node* shown = getwidget(ui_.get(), star(i))) {
            shown->stopAllActions();
        }
    }
}

void clsRecruitShowPage::shadePage() {
    bShaked_ = true;
    // Taken at the first shake only, when the root is at rest; a later reading could catch it in
    // mid-swing.
    if (!rootHome_) {
        rootHome_ = ui_->position();
    }
    // Stopping a running shake leaves the root off its place and drops its closing callback, so
    // the position is reset here and the new shake clears bShaked_.
    ui_->stopAllActions();
    ui_->setPosition(*rootHome_);
    std::vector<engine::ActionPtr> moves;
    moves.push_back(
        engine::easeOut(engine::moveBy(kShakeHalfSeconds, {-kShakeDistance / 2, 0}), kShakeEaseRate));
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        // From home the root goes to -5, then 5, -5, 5, -5, 5, -5, and the last half move returns
        // it to 0. This balance needs an even number of swings.
        const double way = swing % 2 == 0 ? kShakeDistance : -kShakeDistance;
        moves.push_back(engine::easeOut(engine::moveBy(kShakeSeconds, {way, 0}), kShakeEaseRate));
    }
    moves.push_back(
        engine::easeOut(engine::moveBy(kShakeHalfSeconds, {kShakeDistance / 2, 0}), kShakeEaseRate));
    moves.push_back(engine::callFunc([this] {
        // Sets the exact home position, so rounding in the relative moves cannot add up over many
        // shakes.
        ui_->setPosition(*rootHome_);
        bShaked_ = false;
    }));
    ui_->runAction(engine::sequence(std::move(moves)));
}
