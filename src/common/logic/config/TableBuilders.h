#pragma once

// One builder per table: each reads its parsed table into typed rows and links them to the
// tables of `data` built before it (the load order of loadConfigs).

#include "common/dataLoader/ConfigTable.h"
#include "common/logic/config/GameData.h"
#include "common/logic/config/TableReader.h"

#include <string>

void buildEffects(const configTable& table, GameData& data);
void buildFightingValues(const configTable& table, GameData& data);
void buildSkills(const configTable& table, GameData& data);
void buildHeroes(const configTable& table, GameData& data);
void buildStarsConditions(const configTable& table, GameData& data);
void buildCheckpoints(const configTable& table, GameData& data);
void buildFactionBosses(const configTable& table, GameData& data);
void buildNpcs(const configTable& table, GameData& data);
void buildBuffs(const configTable& table, GameData& data);
void buildItems(const configTable& table, GameData& data);
void buildLoots(const configTable& table, GameData& data);
void buildHeroMatches(const configTable& table, GameData& data);
void buildEquipments(const configTable& table, GameData& data);
void buildEquipSuits(const configTable& table, GameData& data);
void buildDialogues(const configTable& table, GameData& data);
void buildGoods(const configTable& table, GameData& data);
void buildTasks(const configTable& table, GameData& data);
void buildTreasures(const configTable& table, GameData& data);
void buildKeepers(const configTable& table, GameData& data);
void buildFloors(const configTable& table, GameData& data);

// The required attribute-record link of a row; `owner` names the row kind in the message
// ("cannot find fightingValue in hero: 10100").
const FightingValueRow* linkFightingValue(const RowReader& row, const TableColumn& column,
                                          const GameData& data, const std::string& owner);
