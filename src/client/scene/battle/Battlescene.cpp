/*
 * Builds the battle scene: it takes the battle from g_User, creates the layout and its layers,
 * shows the background and puts a card on the panel of each occupied cell. Cards are kept by cell
 * in battleObjects and panels in panels, which the playback reads. The battle, its units and the
 * panels are held as raw pointers, so they must outlive their use here. Each set-up step relies on
 * members filled by the one before.
 */
#include "client/scene/battle/Battlescene.h"

#include "CH/ch_common/BattleBackground.h"
#include "client/object/battle/BossObject.h"
#include "client/object/battle/EliteObject.h"
#include "client/object/battle/HeroObject.h"
#include "client/object/battle/NpcObject.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Layout.h"
#include "client/utils/Resolution.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Panel.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Cell 3 gives "panel_3" and cell 9 gives "panel_down_3", as the player's side counts from 1
// again.
std::string panelName(int cell) {
    return cell <= clsBattlescene::kSideSize
               ? "panel_" + std::to_string(cell)
               : "panel_down_" + std::to_string(cell - clsBattlescene::kSideSize);
}

} // namespace

std::shared_ptr<clsBattleObject> clsBattlescene::makeCard(const clsBattleEntity& unit) {
    // A unit without an NPC row gets kind 0 and so falls through to the hero card.
    const int kind = unit.npcConfig ? unit.npcConfig->type : 0;
    if (kind >= 3) {
        return std::make_shared<clsBossObject>();
    }
    if (kind == 2) {
        return std::make_shared<clsEliteObject>();
    }
    if (kind == 1) {
        return std::make_shared<clsNpcObject>();
    }
    return std::make_shared<clsHeroObject>();
}

// Part seconds are dropped: 65400 ms shows as 01:05. Minutes do not roll over into hours, so
// 3600000 ms shows as 60:00.
std::string clsBattlescene::clockText(double milliseconds) {
    const int s = std::max(0, static_cast<int>(std::floor(milliseconds / 1000)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// The order matters: initBaseData sets the battle and the state machine, initUI makes the gridNode
// that initMap draws on and the panels that initBattleObjects fills, and the Appearance event
// comes last, when the cards exist.
void clsBattlescene::init() {
    scheduleID = schedule([this](double dt) { onTick(dt); });
    initBaseData();
    initUI();
    initMap();
    initBattleObjects();
    doEvent("Appearance");
}

void clsBattlescene::initBaseData() {
    battle = g_User.battle.get();
    // Without a battle the type keeps its initial value and initBattleObjects places no cards.
    if (battle) {
        type = battle->type();
    }
    initStateMachine();
}

// Each front panel takes its back panel's margin plus the shift. In a window 1000 high,
// panel_down_1 gets the margin of panel_down_4 with 200 more at the bottom, and panel_4 that of
// panel_1 with 200 more at the top. If either panel is missing, the pair is left as it is.
void clsBattlescene::cardLayout(ui::Widget& root) {
    const double shift = kFrontRowShift * g_windowsSize.height;
    const auto moveFront = [&root](const std::string& front, const std::string& back, double bottom,
                                   double top) {
        auto* frontPanel = ui::findAs<ui::Widget>(&root, front);
        const auto* backPanel = ui::findAs<ui::Widget>(&root, back);
        if (!frontPanel || !backPanel) {
            return;
        }
        ui::LayoutParameter layout = frontPanel->layoutParameter();
        layout.margin = backPanel->layoutParameter().margin;
        layout.margin.bottom += bottom;
        layout.margin.top += top;
        frontPanel->setLayoutParameter(layout);
    };
    for (int i = 1; i <= 3; ++i) {
        moveFront("panel_down_" + std::to_string(i), "panel_down_" + std::to_string(i + 3), shift, 0);
        moveFront("panel_" + std::to_string(i + 3), "panel_" + std::to_string(i), 0, shift);
    }
}

void clsBattlescene::initUI() {
    ui = createwidget(kLayout);
    if (!ui) {
        // The empty panel stands in for a layout that failed to load, so the layers below still
        // have a parent; the named lookups then find nothing and the field stays without cards.
        ui = ui::Panel::create();
    }
    // Margins and size are set before doLayout, which works from them; placeCard later reads the
    // panels' resulting sizes and positions.
    cardLayout(*ui);
    ui->setContentSize(g_windowsSize);
    if (auto* root = dynamic_cast<ui::Panel*>(ui.get())) {
        root->doLayout();
    }
    addChild(ui, kZUi);

    gridNode = std::make_shared<engine::Node>();
    addChild(gridNode, kZGridNode);
    flyLayerMax = std::make_shared<engine::Node>();
    addChild(flyLayerMax, kZFlyLayerMax);
    effectLayer = std::make_shared<engine::Node>();
    addChild(effectLayer, kZEffectLayer);
    flyLayer = std::make_shared<engine::Node>();
    ui->addChild(flyLayer, kZFlyLayer);

    shade = ui::findAs<ui::Widget>(ui.get(), "panel_shade");
    // Created even without a shade, so the pointer is set, but then it hangs under no parent.
    spaceLayer = std::make_shared<engine::Node>();
    if (shade) {
        shade->setLocalZOrder(kZShade);
        shade->addChild(spaceLayer, kZSpaceLayer);
    }
    for (const char* hidden : {"image_bg", "panel_icons", "panel_shade"}) {
        if (engine::Node* node = ui::findPath(ui.get(), hidden)) {
            node->setVisible(false);
        }
    }
    localTime = ui::findAs<ui::TextLabel>(ui.get(), "label_localTime");
    serviceTime = ui::findAs<ui::TextLabel>(ui.get(), "label_serviceTime");
    if (serviceTime) {
        serviceTime->setString(clockText(VAR_BATTLE_TIME));
    }
    initButtons();

    // Loads the skill-name font before the first staged skill needs it.
    if (auto font = createBMFFont("雷", kSkillNameFont)) {
        font->setPosition(-300, -300);
        addChild(font);
    }
}

void clsBattlescene::initMap() {
    showBackground(kBaseBackground);
}

void clsBattlescene::showBackground(const std::string& path) {
    auto background = engine::Sprite::create(path);
    background->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    gridNode->addChild(background);
    // A background without an overlay name is shown plain.
    const std::optional<std::string> overlayName = ch_getBattleSceneBgEffect(path);
    if (!overlayName) {
        return;
    }
    if (auto overlay = addArmature(*overlayName)) {
        const engine::Size size = background->contentSize();
        // The overlay is a child of the background, so its centre is given in the background's own
        // coordinates, not the window's.
        overlay->setPosition(size.width / 2, size.height / 2);
        background->addChild(overlay);
        overlay->play("1");
    }
}

// The card gets two positions: its node is centred within the panel, while the position field
// holds the same point in world space. The card also keeps a pointer to the unit, and hp and maxHp
// start as copies of the unit's values.
clsBattleObject& clsBattlescene::placeCard(int cell, ui::Widget& panel, clsBattleEntity& unit) {
    std::shared_ptr<clsBattleObject> card = makeCard(unit);
    card->setScene(this);
    card->index = cell;
    const engine::Size size = panel.contentSize();
    card->setPosition(size.width / 2, size.height / 2);
    card->initWithData(unit.configData());
    card->position = panel.convertToWorldSpace({size.width / 2, size.height / 2});
    card->entity = &unit;
    card->hp = unit.hp();
    card->maxHp = unit.maxHp();
    panel.addChild(card);
    panel.setLocalZOrder(cell);
    card->setTag(kTagBattleCard);
    battleObjects[cell] = card;
    return *card;
}

void clsBattlescene::initBattleObjects() {
    for (int cell = 1; cell <= kCellCount; ++cell) {
        auto* panel = ui::findAs<ui::Widget>(ui.get(), panelName(cell));
        // Stored even when null, so all twelve cells have an entry and readers must test the
        // pointer.
        panels[cell] = panel;
        clsBattleEntity* unit = battle && panel ? battle->getEntity(cell) : nullptr;
        if (!unit) {
            continue;
        }
        placeCard(cell, *panel, *unit);
        if (auto* panelWidget = dynamic_cast<ui::Panel*>(panel)) {
            panelWidget->setBackgroundOpacity(0);
        }
    }
    // Runs once all cards are placed: each is hidden and ticked once with no time passed.
    for (auto& [cell, card] : battleObjects) {
        card->setVisible(false);
        card->onTick(0);
    }
}
