/*
 * Shows a card's rage as a layout bar drawn between two effects, and switches the effects through
 * a three-state machine. initWithType creates both effects before it fires the first event,
 * because the event handlers use them unchecked. Percent and state are separate: setPercent only
 * moves the bar, while the state changes through doEvent, as when clsHeroObject reports a full
 * gauge.
 */
#include "client/object/battle/SpBar.h"

#include "client/object/effect/Effect.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/LoadingBar.h"

namespace {

constexpr const char* kLayout = "res/UI/ui_spbar.json";
constexpr double kPulseScale = 1.2;
constexpr double kPulseHalf = 0.5;

std::shared_ptr<clsEffect> playingEffect(int effectId) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->play();
    return effect;
}

} // namespace

clsSpBar::clsSpBar() = default;

void clsSpBar::initWithType(int job) {
    ui_ = createwidget(kLayout);
    if (ui_) {
        const engine::Size size = ui_->contentSize();
        // Shifts the layout by half its size to centre it on the gauge's origin: 100 by 20 goes to
        // (-50, -10).
        ui_->setPosition(-size.width / 2, -size.height / 2);
        addChild(ui_, 2);
        bar_ = getwidget<ui::LoadingBar>(ui_.get(), "ldb_sp");
        // Jobs count from 1 and the table from 0, so job 1 reads entry 0. A job outside the table
        // keeps the layout's own textures.
        if (job >= 1 && job <= static_cast<int>(VAR_JOB_FILE.size())) {
            const auto& files = VAR_JOB_FILE[static_cast<std::size_t>(job - 1)];
            setWidgetTexture(ui_.get(), "img_bg", files[0]);
            if (bar_)
                bar_->loadTexture(ui::TextureRef::file(std::string(files[1])));
        }
    }
    absorpt_ = playingEffect(kAbsorptEffect);
    addChild(absorpt_, 3);
    competed_ = playingEffect(kCompetedEffect);
    addChild(competed_, 1);
    setPercent(0);
    setupStates();
    // Leaves StateEmpty at once, since CompetedAbsorption is accepted only from StateAbsorpting.
    doEvent("Absorption");
    showTipCount = 0;
}

void clsSpBar::setPercent(double percent) {
    if (bar_)
        bar_->setPercent(percent);
}

double clsSpBar::getPercent() const {
    return bar_ ? bar_->percent() : 0;
}

void clsSpBar::setupStates() {
    fsm::Config config;
    config.name = "SpBar";
    config.initial = "StateEmpty";
    config.events = {
        {"Absorption", {"StateEmpty"}, "StateAbsorpting"},
        {"CompetedAbsorption", {"StateAbsorpting"}, "StateCompeted"},
        {"Release", {"StateCompeted"}, "StateEmpty"},
    };
    config.onAfter["Absorption"] = [this](const fsm::Transition&) {
        absorpt_->setVisible(true);
        competed_->setVisible(false);
    };
    config.onAfter["CompetedAbsorption"] = [this](const fsm::Transition&) {
        absorpt_->setVisible(false);
        competed_->setVisible(true);
        // One pulse takes a second: 0.5 s up to 1.2 and 0.5 s back to 1. It runs on the whole
        // gauge, so bar and effects swell together.
        runAction(engine::repeatForever(
            engine::sequence(engine::scaleTo(kPulseHalf, kPulseScale), engine::scaleTo(kPulseHalf, 1))));
    };
    config.onAfter["Release"] = [this](const fsm::Transition&) {
        absorpt_->setVisible(true);
        competed_->setVisible(false);
        // The pulse ends where it stands.
        stopAllActions();
        // Absorption is the only way out of StateEmpty; without it the next CompetedAbsorption
        // would not apply. The bar's percent is not reset here.
        doEvent("Absorption");
        showTipCount = 0;
    };
    setupStateMachine(std::move(config));
}
