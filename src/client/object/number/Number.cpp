/*
 * Animates a battle number made of atlas digits and removes it at the end. initWithType picks the
 * atlas and starting scale and gives critical hits a second label as a halo. setValue writes the
 * same text to both labels and has to follow initWithType, which resets the main one to the
 * placeholder. play chooses the motion by the stored type and runs it on the label, so the node's
 * own position and scale stay with the owner.
 */
#include "client/object/number/Number.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/Console.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <array>
#include <string>

namespace {

struct NumberKind {
    const char* atlas;
    // The label's scale before the motion; heal and poison numbers grow out of nothing.
    double startScale;
};

constexpr std::array<NumberKind, 4> kKinds = {{
    {"res/UI/jian.png", 1},
    {"res/UI/bao.png", 1},
    {"res/UI/jia.png", 0},
    {"res/UI/jiandu.png", 0},
}};

constexpr double kRate = 2;
constexpr double kPopTime = 0.1;
constexpr double kSettleTime = 0.05;
constexpr double kHoldTime = 0.3;
constexpr double kFadeTime = 0.3;
constexpr double kPopOpacity = 155;
constexpr double kHaloTime = 0.2;
constexpr double kHaloScale = 3.5;

// Scale and opacity together, each eased out.
engine::ActionPtr scaleAndFade(double duration, double scale, double opacity) {
    // Both tweens run at once, so the step lasts one duration, not two.
    return engine::spawn(engine::easeOut(engine::scaleTo(duration, scale), kRate),
                         engine::easeOut(engine::fadeTo(duration, opacity), kRate));
}

} // namespace

clsNumber::clsNumber()
    : labelAltas_(engine::LabelAtlas::create("", "", kCellWidth, kCellHeight, kStartChar)) {
    addChild(labelAltas_);
}

void clsNumber::initWithType(int kind) {
    // Returning before type_ is set leaves a new number at type 0, which play refuses.
    if (kind < NumberTypeHarm || kind > NumberTypePoisioning) {
        echoError("number type unknown: " + std::to_string(kind));
        return;
    }
    type_ = kind;
    // Kinds count from 1 and kKinds follows the enum's order: kind 2, a critical hit, reads entry
    // 1.
    const NumberKind& shown = kKinds[static_cast<std::size_t>(kind - 1)];
    labelAltas_->setProperty(shown.atlas, kCellWidth, kCellHeight, kStartChar);
    labelAltas_->setString(kPlaceholder);
    labelAltas_->setAnchorPoint({0.5, 0.5});
    labelAltas_->setScale(shown.startScale);
    // The halo is made once and kept, so a repeated call does not stack a second one.
    if (kind == NumberTypeCritical && halo_ == nullptr) {
        halo_ = engine::LabelAtlas::create(labelAltas_->string(), shown.atlas, kCellWidth, kCellHeight,
                                           kStartChar);
        halo_->setAnchorPoint({0.5, 0.5});
        halo_->setScale(2.0);
        halo_->setOpacity(255);
        halo_->setVisible(false);
        addChild(halo_);
    }
}

void clsNumber::play() {
    if (type_ == 0) {
        echoError("action is nil");
        return;
    }
    labelAltas_->stopAllActions();
    labelAltas_->runAction(type_ == NumberTypeCritical ? criticalMotion() : motion());
}

void clsNumber::setValue(double value) {
    value_ = value;
    const std::string text = "/" + numberText(value);
    labelAltas_->setString(text);
    if (halo_ != nullptr) {
        halo_->setString(text);
    }
}

engine::ActionPtr clsNumber::motion() {
    // The steps add up to 0.1 + 0.05 + 0.3 + 0.3 = 0.75 s. Removal comes last because the label
    // running the sequence is a child of the number and may go with it.
    return engine::sequence(scaleAndFade(kPopTime, 1.5, kPopOpacity), scaleAndFade(kSettleTime, 1, 255),
                            engine::delayTime(kHoldTime), engine::easeOut(engine::fadeOut(kFadeTime), kRate),
                            engine::callFunc([this] { removeFromParent(); }));
}

engine::ActionPtr clsNumber::criticalMotion() {
    // The halo starts after the pop, at 0.1 s, and runs on its own label, so it adds nothing to
    // the sequence: it has faded by 0.3 s, while the main label holds until 0.45 s. It needs no
    // null check, since initWithType makes a halo whenever it stores the critical type.
    return engine::sequence(scaleAndFade(kPopTime, 2.0, kPopOpacity), engine::callFunc([this] {
                                halo_->setVisible(true);
                                halo_->runAction(scaleAndFade(kHaloTime, kHaloScale, 0));
                            }),
                            scaleAndFade(kSettleTime, 1.5, 255), engine::delayTime(kHoldTime),
                            engine::easeOut(engine::fadeOut(kFadeTime), kRate),
                            engine::callFunc([this] { removeFromParent(); }));
}
