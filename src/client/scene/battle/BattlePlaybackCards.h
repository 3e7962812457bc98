#pragma once

// What the playback asks of the scene's field: the cards and panels by cell and the
// staging's order of the panels.

class clsBattlescene;
class clsBattleObject;

namespace ui {
class Widget;
}

namespace playback {

// The card of the cell, null for an empty cell.
clsBattleObject* cardAt(const clsBattlescene& scene, int cell);
ui::Widget* panelAt(const clsBattlescene& scene, int cell);
bool inDeath(const clsBattleObject& card);
// Enemy cards (cells 1 to 6) whose death has not played.
int standingEnemyCards(const clsBattlescene& scene);
// The staging's shade (none without the layout's).
void setShadeShown(const clsBattlescene& scene, bool shown);
void setSkillButtonsShown(const clsBattlescene& scene, bool shown);
// Every panel back at the z-order of its cell.
void restorePanelOrder(const clsBattlescene& scene);

} // namespace playback
