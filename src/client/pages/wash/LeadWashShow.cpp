// The ascension show of the lead wash: the wash effect over the two forms, then the new form's
// card with the before-and-after panel, repeating until the player taps it away.

#include "client/pages/wash/LeadWash.h"
#include "client/user/ClientUser.h"
#include "client/user/PartnerAttributes.h"
#include "client/utils/Armatures.h"
#include "client/utils/Effects.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/Icon.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Panel.h"

#include <array>

namespace {

constexpr const char* kWashEffect = "ani_jiemianeffect_xisui";
constexpr const char* kCardEffect = "ani_jiemianeffect_jinjie_5xisui";
constexpr const char* kCardBone = "kapai1";
// Both lie above the page's own 15; the numbers go one step above the card and the catcher.
constexpr int kShowZOrder = 20;
constexpr int kPanelZOrder = 21;
constexpr double kHideOldSeconds = 2.0 / 3.0;
constexpr double kWhitenSeconds = 1.5;
constexpr double kPanelFadeSeconds = 2;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr std::array<const char*, 3> kWords{"shengming", "gongji", "fangyu"};

engine::Vec2 windowCentre() {
    return {g_windowsSize.width / 2, g_windowsSize.height / 2};
}

// Hit points, attack and defence of the partner record with its own row.
std::array<double, 3> attributes(const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    if (row == nullptr) {
        return {};
    }
    const FightingValue value = heroAttributeAddition(*row, hero);
    return {value.get(FvField::hp), value.get(FvField::atk), value.get(FvField::def)};
}

} // namespace

// Builds the panel with the old numbers on both sides, fades it in, then hands the new ones to
// addNumber on the `after` labels. curHeroInfo_ must still hold the record from before the
// ascension, so this has to run before finishChangeMovement's card refreshes it.
ui::WidgetPtr clsLeadWash::showNumberChange() {
    ui::WidgetPtr widget = createwidget(kChangeLayout);
    engine::Node* numbers = getwidget(widget.get(), "pnl_jichuxinxi");
    const std::array<double, 3> before = curHeroInfo_ ? attributes(*curHeroInfo_) : std::array<double, 3>{};
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        for (const char* side : {"lba_before_", "lba_after_"}) {
            setNumberValue(numbers, side + std::string(kWords[i]), before[i]);
        }
    }
    // Sits at a third of the gap between the panel's height and half the window: a window 900 high
    // and a panel of 300 give (450 - 300) / 3 = 50.
    widget->setPosition(0, (g_windowsSize.height / 2 - widget->contentSize().height) / 3);
    ::setCascadeOpacityEnabled(*widget, true);
    widget->setOpacity(0);
    const OwnedHero* lead = g_User.getInfo();
    const std::array<double, 3> after = lead != nullptr ? attributes(*lead) : before;
    // `numbers` is a child of the widget that runs this action, so the pointer holds for as long
    // as the action can run. Without a lead the old numbers stand in and nothing changes.
    widget->runAction(engine::sequence(engine::fadeIn(kPanelFadeSeconds), engine::callFunc([numbers, after] {
                                           for (std::size_t i = 0; i < kWords.size(); ++i) {
                                               if (auto* label = getwidget<ui::Widget>(
                                                       numbers, "lba_after_" + std::string(kWords[i]))) {
                                                   addNumber(*label, after[i]);
                                               }
                                           }
                                       })));
    return widget;
}

// Starts from the ascension's answer, with the record already raised and the old pictures still on
// the page. The wash effect plays over the panel, and its completion brings up the numbers and
// then the card; the two timed steps at the end run beside it.
void clsLeadWash::playChangeImg() {
    engine::Scene* scene = engine::director().runningScene();
    engine::Node* panel = getwidget(ui_.get(), {"pnl_jiemian"});
    if (scene == nullptr || panel == nullptr) {
        return;
    }
    // Covers the window and swallows touches, so a tap during the show can't reach the page below,
    // whose root closes on a tap. It does nothing itself until the card's first movement is
    // complete.
    auto catcher = ui::Panel::create();
    catcher->setContentSize(g_windowsSize);
    catcher->setAnchorPoint({0.5, 0.5});
    catcher->setPosition(windowCentre());
    catcher->setTouchEnabled(true);
    catcher->setSwallowTouches(true);
    addTouchEndEvent(*catcher, [](ui::Widget&) {});
    scene->addChild(catcher, kShowZOrder);

    engine::ArmaturePtr washing = addArmature(kWashEffect);
    washing->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
    panel->addChild(washing, kShowZOrder);
    // Handles instead of pointers, because the page or the catcher may be gone by the time the
    // effect completes; both are locked and tested before use.
    engine::NodeHandle page = handle();
    engine::NodeHandle held = catcher->handle();
    washing->setMovementEventCallback(
        [page, held, scene](engine::Armature& armature, engine::MovementEvent event, const std::string&) {
            if (event != engine::MovementEvent::Complete) {
                return;
            }
            armature.runAction(engine::removeSelf());
            auto self = std::static_pointer_cast<clsLeadWash>(page.lock());
            engine::NodePtr catcherNode = held.lock();
            if (self == nullptr || catcherNode == nullptr) {
                return;
            }
            ui::WidgetPtr numbers = self->showNumberChange();
            scene->addChild(numbers, kPanelZOrder);
            self->finishChangeMovement(*catcherNode, *numbers);
        });
    // Started only after the callback is set, so the completion can't be missed.
    washing->playByIndex(0);

    engine::Node* forms = getwidget(panel, "pnl_huashen");
    // Both steps count from now: the old form vanishes after two thirds of a second, and the next
    // form loses its grey after 1.5 seconds.
    runAction(engine::sequence(engine::delayTime(kHideOldSeconds),
                               engine::callFunc([forms] { setWidgetVisible(forms, "img_hero01", false); })));
    runAction(engine::sequence(engine::delayTime(kWhitenSeconds),
                               engine::callFunc([forms] { setWidgetColor(forms, "img_hero02", kWhite); })));
}

// The new form's card: every completed movement redraws the page and plays movement "2" again;
// from the first on, a tap on the catcher ends the show.
void clsLeadWash::finishChangeMovement(engine::Node& catcher, engine::Node& panel) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    engine::ArmaturePtr card = addArmature(kCardEffect);
    card->setPosition(windowCentre());
    card->setScale(g_windowsSize.height / kDesignResolution.height);
    // The record already names the new form, so its picture goes on the card. Without a row the
    // effect keeps its own skin.
    if (const OwnedHero* lead = g_User.getInfo()) {
        if (const HeroRow* row = g_heroConfig.find(lead->type)) {
            changeArmatureSkin(*card, kCardBone, engine::Sprite::create(row->imageBody));
        }
    }
    scene->addChild(card, kShowZOrder);
    engine::NodeHandle page = handle();
    engine::NodeHandle shownCard = card->handle();
    engine::NodeHandle shownPanel = panel.handle();
    engine::NodeHandle shownCatcher = catcher.handle();
    card->setMovementEventCallback([page, shownCard, shownPanel, shownCatcher](engine::Armature& armature,
                                                                               engine::MovementEvent event,
                                                                               const std::string&) {
        if (event != engine::MovementEvent::Complete) {
            return;
        }
        // The card can outlive the page, so the redraw is skipped when the page is gone.
        // showImgInfo moves the pictures on by one form; then the old form's picture, hidden by
        // playChangeImg, returns, and the next one is greyed again.
        if (auto self = std::static_pointer_cast<clsLeadWash>(page.lock())) {
            self->showImgInfo();
            self->initView();
            self->initAttribute();
            engine::Node* forms = getwidget(self->ui_.get(), {"pnl_jiemian", "pnl_huashen"});
            setWidgetVisible(forms, "img_hero01", true);
            setWidgetColor(forms, "img_hero02", clsIcon::kGrey);
            // The raised record becomes the `before` of the next ascension. By now
            // showNumberChange has read the old one.
            if (const OwnedHero* lead = g_User.getInfo()) {
                self->curHeroInfo_ = *lead;
            }
        }
        // Set only on completion, so a tap during movement "1" ends nothing. The tap takes card,
        // numbers and catcher away together, and a handle whose node is already gone is passed
        // over.
        if (auto catcherWidget = std::dynamic_pointer_cast<ui::Widget>(shownCatcher.lock())) {
            addTouchEndEvent(*catcherWidget, [shownCard, shownPanel, shownCatcher](ui::Widget&) {
                for (const engine::NodeHandle& shown : {shownCard, shownPanel, shownCatcher}) {
                    if (engine::NodePtr node = shown.lock()) {
                        node->removeFromParent();
                    }
                }
            });
        }
        // Each completion of "2" comes back here and plays it again, so the loop lasts until the
        // card is removed.
        armature.play("2");
    });
    card->play("1");
}
