#pragma once

// The battles and player records the kinds' tests fight with.

#include <memory>
#include <utility>
#include <vector>

class clsBattle;

// The player's line-up becomes these (position, hero type) pairs at one level.
void setTeam(const std::vector<std::pair<int, int>>& members, int level);
void giveRecord(int checkpoint);
// A campaign battle of the checkpoint for the player record, initialised.
std::shared_ptr<clsBattle> campaignBattleOf(int checkpoint, double seed);
std::shared_ptr<clsBattle> prologBattle();
// An arena fight of the given type against three fighters, initialised.
std::shared_ptr<clsBattle> arenaBattle(const char* type);
int waveOf(const clsBattle& battle);
// g_User.battle.
void setBattle(std::shared_ptr<clsBattle> battle);
clsBattle& currentBattle();
bool battleEnded();
bool heroesOnAuto(const clsBattle& battle);
// Points the card's row at a stand-in of that id (the prologue's lines are keyed by row id).
class clsBattleObject;
void showRowId(clsBattleObject& card, int rowId);

// The shipped tables with a two-wave checkpoint of our own (kTwoWaves): a first wave of one
// enemy, then a normal enemy (cell 1, brought on by the second wave's opening line), a boss
// (cell 2) and a normal enemy (cell 3); dialogue lists 300004|300005, 300006, kWaveTwoLine,
// 300006. False when they do not load.
inline constexpr int kTwoWaves = 90001;
inline constexpr int kWaveTwoLine = 90001;
bool loadTwoWaveData();
