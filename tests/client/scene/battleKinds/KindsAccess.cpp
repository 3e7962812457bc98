#include "KindsAccess.h"

#include "client/object/battle/BattleObject.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/PrologBattle.h"
#include "common/logic/battle/PvPBattle.h"

#include <map>

void setTeam(const std::vector<std::pair<int, int>>& members, int level) {
    g_User.heros.clear();
    g_User.team.emplace();
    InstanceId id = 100;
    for (const auto& [position, type] : members) {
        OwnedHero& hero = g_User.heros[++id];
        hero.id = id;
        hero.type = type;
        hero.postion = position;
        hero.level = level;
        (*g_User.team)[position] = &hero;
    }
}

void giveRecord(int checkpoint) {
    if (!g_User.checkpointRecords) {
        g_User.checkpointRecords.emplace();
    }
    (*g_User.checkpointRecords)[checkpoint] = CheckpointRecord{1, 3, 0};
}

std::shared_ptr<clsBattle> campaignBattleOf(int checkpoint, double seed) {
    auto battle = std::make_shared<clsPvEBattle>();
    battle->C_init(checkpoint, seed, battlePlayerOf(g_User));
    return battle;
}

std::shared_ptr<clsBattle> prologBattle() {
    auto battle = std::make_shared<clsPrologBattle>();
    battle->C_init(kPrologCheckpoint, kPrologSeed, battlePlayerOf(g_User));
    return battle;
}

std::shared_ptr<clsBattle> arenaBattle(const char* type) {
    std::vector<PvPFighter> lineup;
    for (const int position : {1, 2, 4}) {
        PvPFighter fighter;
        fighter.pos = position;
        fighter.type = 10100;
        fighter.values.set(FvField::hp, 3000);
        fighter.values.set(FvField::atk, 200);
        fighter.values.set(FvField::speed, 1500);
        lineup.push_back(fighter);
    }
    auto battle = std::make_shared<clsPvPBattle>();
    battle->setType(std::string(type));
    battle->C_init(lineup, 9, battlePlayerOf(g_User));
    return battle;
}

int waveOf(const clsBattle& battle) {
    const auto* waves = dynamic_cast<const clsPvEBattle*>(&battle);
    return waves != nullptr ? waves->checkpointIndex() : 0;
}

bool heroesOnAuto(const clsBattle& battle) {
    for (const clsBattleEntity* hero : battle.heros()) {
        if (!hero->isAuto) {
            return false;
        }
    }
    return !battle.heros().empty();
}

void showRowId(clsBattleObject& card, int rowId) {
    static std::map<int, NpcRow> rows;
    rows[rowId].id = rowId;
    card.data = &rows[rowId];
}

void setBattle(std::shared_ptr<clsBattle> battle) {
    g_User.battle = std::move(battle);
}

clsBattle& currentBattle() {
    return *g_User.battle;
}

bool battleEnded() {
    return g_User.battle && g_User.battle->isEnded();
}
