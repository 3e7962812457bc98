/*
 * Looks up cards and panels by cell in the scene's maps and applies field-wide changes to them for
 * the action playback. The lookups lend raw pointers that may be null, so callers test them before
 * use. The scene is passed as const, yet the shade, cards and panels it points to are changed
 * through it.
 */
#include "client/scene/battle/BattlePlaybackCards.h"

#include "client/scene/battle/Battlescene.h"
#include "platform/ui/Widget.h"

namespace playback {

clsBattleObject* cardAt(const clsBattlescene& scene, int cell) {
    const auto found = scene.battleObjects.find(cell);
    return found != scene.battleObjects.end() ? found->second.get() : nullptr;
}

ui::Widget* panelAt(const clsBattlescene& scene, int cell) {
    const auto found = scene.panels.find(cell);
    return found != scene.panels.end() ? found->second : nullptr;
}

bool inDeath(const clsBattleObject& card) {
    return card.getState() == "StateDeath";
}

// Empty cells and cards in StateDeath are left out: with cells 1, 2 and 5 filled and 2 in
// StateDeath, the count is 2.
int standingEnemyCards(const clsBattlescene& scene) {
    int standing = 0;
    for (int cell = 1; cell <= clsBattlescene::kSideSize; ++cell) {
        const clsBattleObject* card = cardAt(scene, cell);
        if (card != nullptr && !inDeath(*card)) {
            ++standing;
        }
    }
    return standing;
}

void setShadeShown(const clsBattlescene& scene, bool shown) {
    if (scene.shade != nullptr) {
        scene.shade->setVisible(shown);
    }
}

void setSkillButtonsShown(const clsBattlescene& scene, bool shown) {
    for (const auto& [cell, card] : scene.battleObjects) {
        if (card != nullptr) {
            card->setSkillEnable(shown);
        }
    }
}

void restorePanelOrder(const clsBattlescene& scene) {
    // A panel the layout lacks is kept in the map as null, hence the test.
    for (const auto& [cell, panel] : scene.panels) {
        if (panel != nullptr) {
            panel->setLocalZOrder(cell);
        }
    }
}

} // namespace playback
