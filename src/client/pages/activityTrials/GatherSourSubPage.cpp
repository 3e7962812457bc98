/*
 * Runs the soul-gathering tab around a selected partner and a three-state machine. The arrows and
 * the list change heroSelected_; update(), which also runs on each tick, sees that it differs from
 * heroSelectedLast_ and redraws the partner. gather() checks the collection and the count so far,
 * send() posts the request and enters StatePlaying, and gotResult() enters StateShowing and plays
 * two armatures in turn, the second ending in Reset. State changes draw nothing themselves:
 * update() reads the state and shows or hides the buttons and the price.
 */
#include "client/pages/activityTrials/GatherSourSubPage.h"

#include "CH/ch_activity/GatherSour.h"
#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Armature.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <activity.pb.h>

namespace {

constexpr engine::Color3 kGrey{88, 88, 88};
constexpr engine::Color3 kFull{255, 255, 255};
constexpr double kBodyRaise = 50;
constexpr int kBodyZOrder = 10;
constexpr int kEffectZOrder = 999;
constexpr double kHintFade = 2;
constexpr double kFlightSeconds = 0.4;
constexpr double kNameBelow = 75;
constexpr double kIconTop = 70;
constexpr const char* kNameFont = "res/Fonts/cardname.fnt";

// Slots count from 1, so slot 2 is "pnl_hunpo02" inside "pnl_juhun".
WidgetPath slotPath(int slot) {
    return {"pnl_juhun", "pnl_hunpo0" + std::to_string(slot)};
}

// Takes the anchor out of the position, giving the middle of the node in its parent's coordinates.
// At x 100 with width 80, an anchor of 0 gives 140 and an anchor of 0.5 gives 100. Scale is not
// considered.
engine::Vec2 centreOf(const engine::Node& node) {
    return {
        node.position().x - node.contentSize().width * node.anchorPoint().x + node.contentSize().width / 2,
        node.position().y - node.contentSize().height * node.anchorPoint().y + node.contentSize().height / 2};
}

} // namespace

clsGatherSourSubPage::clsGatherSourSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityGatherSourPage);
    fsm::Config config;
    config.name = "gatherSour";
    config.initial = "StateReady";
    const std::vector<std::string> any{std::string(fsm::kAnyState)};
    // Play and Reset are open from any state, so an error answer can bring the tab back wherever
    // it stands; Show is listed only from StatePlaying.
    config.events = {{"Play", any, "StatePlaying"},
                     {"Show", {"StatePlaying"}, "StateShowing"},
                     {"Reset", any, "StateReady"}};
    config.onChange = [this](const fsm::Transition& t) {
        onchangestate(t);
    };
    setupStateMachine(std::move(config));

    // The tutorial's stage on this tab waits for a tap on the tab itself.
    addTouchEndEvent(*ui_, [](ui::Widget&) {});
    addButtonStyleAndEvent(ui_.get(), {"pnl_juhun", "btn_juhun"}, [this](ui::Widget&) { gather(); });
    addButtonStyleAndEvent(ui_.get(), {"pnl_juhun", "btn_left"}, [this](ui::Widget&) { step(-1); });
    addButtonStyleAndEvent(ui_.get(), {"pnl_juhun", "btn_right"}, [this](ui::Widget&) { step(1); });
    if (auto* frame = getwidget<ui::Widget>(ui_.get(), {"pnl_juhun", "img_huobankuang"})) {
        addTouchEndEvent(*frame, [this](ui::Widget&) {
            // The partner must not change during a gathering, because gotResult() finds the target
            // slot among the souls of heroSelected_.
            if (stateMachine().is("StateReady")) {
                openHeroList();
            }
        });
    }
    if (auto* shade = getwidget<ui::Widget>(ui_.get(), {"img_xuanzekuang", "img_yinying"})) {
        addTouchEndEvent(*shade, [this](ui::Widget&) { closeHeroList(); });
    }
    if (engine::Node* hint = getwidget(ui_.get(), {"pnl_juhun", "img_wenzi_xuanze"})) {
        hint->runAction(engine::fadeOut(kHintFade));
    }
    for (const auto& [hero, souls] : ch_getGatherSourHeros()) {
        heroList_.push_back(hero);
    }
    // Collected partners first; within each group by id.
    std::stable_partition(heroList_.begin(), heroList_.end(),
                          [this](int hero) { return checkHeroCollected(hero); });
    // 0 stands for no partner, and send() refuses it. Since heroSelectedLast_ starts at 0 too, the
    // update() below draws the first partner whenever the list has one.
    heroSelected_ = heroList_.empty() ? 0 : heroList_.front();
    setWidgetVisible(ui_.get(), "img_xuanzekuang", false);
    update();
}

// A collection that has not been set counts as not holding the partner.
bool clsGatherSourSubPage::checkHeroCollected(std::optional<int> heroId) const {
    const int hero = heroId.value_or(heroSelected_);
    return g_User.herocollection && g_User.herocollection->contains(hero);
}

void clsGatherSourSubPage::send() {
    if (heroSelected_ == 0) {
        return;
    }
    gatherSourRequest request;
    request.set_heroid(heroSelected_);
    sendMsg("gatherSourRequest", request, kAnswer);
    // The buttons disappear at the next update(), which finds the state no longer ready.
    doEvent("Play");
}

void clsGatherSourSubPage::gather() {
    const int done = g_User.gatherSourCount.value_or(0);
    // The order decides which tip is seen: a missing partner comes before the spent count, and
    // that before the price.
    if (!checkHeroCollected()) {
        showTips(27002);
    } else if (done >= VAR_GATHERSOUR_MAX) {
        showTips(27000);
    } else if (done >= VAR_GATHERSOUR_FREE) {
        // The count already done selects the price of the next gathering, and the request goes out
        // only through the callback given to the tip.
        showTips({27001, ch_getGatherSourCost(done)}, [this] { send(); });
    } else {
        send();
    }
}

void clsGatherSourSubPage::step(int by) {
    if (heroList_.empty()) {
        return;
    }
    // The index counts from 1 and stops at both ends instead of wrapping: with 5 partners, a step
    // right from 5 stays at 5. The list must not be empty, as clamp needs an upper bound of at
    // least 1.
    heroSelectedIndex_ = std::clamp(heroSelectedIndex_ + by, 1, static_cast<int>(heroList_.size()));
    heroSelected_ = heroList_[static_cast<std::size_t>(heroSelectedIndex_ - 1)];
    update();
}

void clsGatherSourSubPage::drawHero() {
    auto* frame = getwidget<ui::Widget>(ui_.get(), {"pnl_juhun", "img_huobankuang"});
    const HeroRow* hero = g_heroConfig.find(heroSelected_);
    if (frame != nullptr && hero != nullptr) {
        // The sprite is created once and kept; later partners only swap its texture, so bodies do
        // not pile up in the frame.
        if (!imgBody_) {
            imgBody_ = engine::Sprite::create(hero->imageBody);
            imgBody_->setPosition(frame->contentSize().width / 2,
                                  frame->contentSize().height / 2 + kBodyRaise);
            frame->addChild(imgBody_, kBodyZOrder);
        } else if (auto* body = dynamic_cast<engine::Sprite*>(imgBody_.get())) {
            body->setTexture(hero->imageBody);
        }
        imgBody_->setColor(checkHeroCollected() ? kFull : kGrey);
    }
    const auto souls = ch_getGatherSourHeros().find(heroSelected_);
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Node* panel = getwidget(ui_.get(), slotPath(slot));
        if (panel == nullptr) {
            continue;
        }
        // Name and icon are cleared before the item is looked up, so a slot without an item ends
        // up empty and does not keep the previous partner's soul.
        setLabelText(panel, "lbt_name", "", false);
        panel->removeChildByTag(kSoulIconTag);
        const ItemRow* item = souls == ch_getGatherSourHeros().end()
                                  ? nullptr
                                  : g_itemDataConfig.find(souls->second[static_cast<std::size_t>(slot - 1)]);
        if (item == nullptr) {
            continue;
        }
        std::shared_ptr<clsIconManager> icon = clsIconManager::create(kIconTypeHeroTouch, IconRow{item});
        icon->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
        icon->setTag(kSoulIconTag);
        panel->addChild(icon);
        setLabelText(panel, "lbt_name", toUTF8(item->name), false);
        // The soul item's value is used as a partner id, and that partner's quality colours the
        // name. With no such partner the colour is chosen from an empty quality.
        const HeroRow* owner = g_heroConfig.find(static_cast<int>(item->value));
        setWidgetColor(
            panel, "lbt_name",
            getHeroNameColor(owner != nullptr ? std::optional<int>(owner->quality) : std::nullopt));
    }
    // Marks this partner as drawn, so update() skips the rebuild on each tick until the selection
    // changes.
    heroSelectedLast_ = heroSelected_;
}

void clsGatherSourSubPage::update() {
    const bool ready = stateMachine().is("StateReady");
    for (const char* button : {"btn_left", "btn_right", "btn_juhun"}) {
        setWidgetVisible(ui_.get(), {"pnl_juhun", button}, ready);
    }
    if (heroSelected_ != heroSelectedLast_) {
        drawHero();
    }
    const int done = g_User.gatherSourCount.value_or(0);
    // Held at 0 in case the count goes past the maximum.
    setNumberValue(ui_.get(), {"pnl_juhun", "lba_cishu"}, std::max(0, VAR_GATHERSOUR_MAX - done));
    const bool free = done < VAR_GATHERSOUR_FREE;
    // The free mark and the price exclude each other, and both are hidden while a gathering runs.
    setWidgetVisible(ui_.get(), {"pnl_juhun", "img_wenzi_mianfei"}, ready && free);
    setWidgetVisible(ui_.get(), {"pnl_juhun", "img_yuanbao"}, ready && !free);
    setWidgetVisible(ui_.get(), {"pnl_juhun", "lba_xiaohao"}, ready && !free);
    if (ready && !free) {
        setNumberValue(ui_.get(), {"pnl_juhun", "lba_xiaohao"}, ch_getGatherSourCost(done));
    }
}

void clsGatherSourSubPage::openHeroList() {
    auto* popup = getwidget<ui::Widget>(ui_.get(), "img_xuanzekuang");
    auto* list = getwidget<ui::ScrollView>(popup, "slv_icon");
    if (popup == nullptr || list == nullptr) {
        return;
    }
    setWidgetVisible(popup, "img_yinying", true);
    popup->setVisible(true);
    popup->setOpacity(0);
    popup->setScale(0.8);
    // Also stops a closing still under way, whose last step would hide the popup that has just
    // been opened.
    popup->stopAllActions();
    popup->runAction(engine::sequence(
        engine::spawn(engine::fadeIn(0.2), engine::scaleTo(0.2, 1.05)), engine::scaleTo(0.1, 1),
        engine::callFunc([popup] { setWidgetVisible(popup, "img_yinying", true); })));
    // Rounds up to whole rows: 9 partners in 4 columns give (9 + 3) / 4 = 3 rows, which need a
    // height of 480.
    const int rows = (static_cast<int>(heroList_.size()) + kColumns - 1) / kColumns;
    const engine::Size inner = list->innerContainerSize();
    // The inner area is only enlarged, so a short list keeps the layout's height.
    if (inner.height < rows * kCellHeight) {
        list->setInnerContainerSize({inner.width, rows * kCellHeight});
    }
    // The cells are built at the first opening and kept; later openings replay the animation only.
    if (!list->innerContainer().children().empty()) {
        return;
    }
    const double height = list->innerContainerSize().height;
    for (std::size_t k = 0; k < heroList_.size(); ++k) {
        const int hero = heroList_[k];
        const HeroRow* row = g_heroConfig.find(hero);
        // The place of a partner without a row stays empty, because k still counts it.
        if (row == nullptr) {
            continue;
        }
        std::shared_ptr<clsIconManager> icon = clsIconManager::create(kIconTypeNormal, IconRow{row});
        // Cells fill from the top left, and y grows upwards. With an inner height of 480, k = 5 is
        // column 1, row 1: x = 120 + 60 = 180 and y = 480 - 160 - 70 = 250.
        const double x = static_cast<double>(k % kColumns) * kCellWidth + kCellWidth / 2;
        const double y = height - static_cast<double>(k / kColumns) * kCellHeight - kIconTop;
        icon->setPosition(x, y);
        if (!checkHeroCollected(hero)) {
            icon->setIconColor(kGrey);
        }
        icon->setIconCallback([this, hero](ui::Widget&) {
            closeHeroList();
            // Setting the id is enough; the next update() sees the change and redraws.
            heroSelected_ = hero;
        });
        list->innerContainer().addChild(icon);
        auto name = ui::BitmapLabel::create(toUTF8(row->name), kNameFont);
        name->setPosition(x, y - kNameBelow);
        name->setColor(getHeroNameColor(row->quality));
        list->innerContainer().addChild(name);
    }
}

void clsGatherSourSubPage::closeHeroList() {
    auto* popup = getwidget<ui::Widget>(ui_.get(), "img_xuanzekuang");
    if (popup == nullptr) {
        return;
    }
    // The shade goes at once, while the popup itself stays visible until its 0.2 second fade has
    // ended.
    setWidgetVisible(popup, "img_yinying", false);
    popup->stopAllActions();
    popup->runAction(engine::sequence(engine::spawn(engine::fadeOut(0.2), engine::scaleTo(0.2, 0.5)),
                                      engine::callFunc([popup] { popup->setVisible(false); })));
}

void clsGatherSourSubPage::gotResult(int itemId) {
    doEvent("Show");
    engine::Node* panel = getwidget(ui_.get(), "pnl_juhun");
    engine::Node* frame = getwidget(panel, "img_huobankuang");
    // Without these nodes no armature would play and none could send Reset, so it is sent here to
    // bring the buttons back.
    if (panel == nullptr || frame == nullptr) {
        doEvent("Reset");
        return;
    }
    // Slot 1 serves when the item is not among the partner's souls; if it appears there twice, the
    // later slot wins.
    int slot = 1;
    if (const auto souls = ch_getGatherSourHeros().find(heroSelected_);
        souls != ch_getGatherSourHeros().end()) {
        for (int i = 1; i <= 3; ++i) {
            if (souls->second[static_cast<std::size_t>(i - 1)] == itemId) {
                slot = i;
            }
        }
    }
    engine::ArmaturePtr flash = addArmature(kFlash);
    flash->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
    frame->addChild(flash, kEffectZOrder);
    engine::ArmaturePtr flight = addArmature(kFlight);
    // The flight is a child of the panel, so start and end are taken in the panel's coordinates,
    // not in the frame's, where the flash sits.
    const engine::Vec2 start = frame->position();
    flight->setPosition(start.x, start.y);
    panel->addChild(flight, kEffectZOrder);
    // If the slot's panel is missing, the end stays at the start and the flight curves back to
    // where it began.
    engine::Vec2 end = start;
    if (engine::Node* target = getwidget(ui_.get(), slotPath(slot))) {
        end = centreOf(*target);
    }
    // Each armature's completion is guaranteed, so the page always comes back to Ready.
    flight->setMovementEventCallback(
        [this, itemId](engine::Armature& armature, engine::MovementEvent event, const std::string&) {
            if (event != engine::MovementEvent::Complete) {
                return;
            }
            armature.setMovementEventCallback({});
            awardShow(Enum_LootType::Item, itemId, 1);
            doEvent("Reset");
            // Needed after Reset so that the buttons and the count return without waiting for a
            // tick.
            update();
        });
    flash->setMovementEventCallback([flight, start, end, slot](engine::Armature& armature,
                                                               engine::MovementEvent event,
                                                               const std::string&) {
        if (event != engine::MovementEvent::Complete) {
            return;
        }
        armature.setMovementEventCallback({});
        // The flight begins only here, when the flash has completed, though it was added to the
        // panel earlier.
        flight->playByIndex(0);
        // The points are offsets from the start. The middle one bends the path towards the slot's
        // side: x is -300 for slot 1, 0 for slot 2 and 300 for slot 3, at a height of 150.
        flight->runAction(engine::bezierBy(
            kFlightSeconds, {{0, 0}, {300.0 * (slot - 2), 150}, {end.x - start.x, end.y - start.y}}));
    });
    // Started after both callbacks are set, so no completion can be missed.
    flash->playByIndex(0);
    update();
}
