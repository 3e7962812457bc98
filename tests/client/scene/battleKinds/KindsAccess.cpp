/*
 * Builds the player state and battles that the battle kinds' tests run on. The helpers work
 * through the global g_User: the line-up and checkpoint records are written there first, the
 * battle makers read it when they are called, and setBattle then stores the result where
 * currentBattle and battleEnded look. The table loader is separate and adds rows to the shipped
 * tables in memory, leaving the files on disk as they are.
 */
#include "KindsAccess.h"

#include "client/object/battle/BattleObject.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/user/ClientUser.h"
#include "common/dataLoader/DataLoader.h"
#include "common/logic/battle/PrologBattle.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/config/LoadConfigs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// Ids count up from 101, because the counter is raised before it is used. The team holds pointers
// into g_User.heros, so it is rebuilt together with that container. With a repeated position the
// later hero takes the place, while both stay in heros.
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

// Creates the record table only when there is none, so several calls add up and a repeated
// checkpoint is overwritten.
void giveRecord(int checkpoint) {
    if (!g_User.checkpointRecords) {
        g_User.checkpointRecords.emplace();
    }
    (*g_User.checkpointRecords)[checkpoint] = CheckpointRecord{1, 3, 0};
}

// The player's side is taken from g_User here, so call setTeam first.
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

// A battle without heroes gives false, so an empty side can't pass for one on auto.
bool heroesOnAuto(const clsBattle& battle) {
    for (const clsBattleEntity* hero : battle.heros()) {
        if (!hero->isAuto) {
            return false;
        }
    }
    return !battle.heros().empty();
}

void showRowId(clsBattleObject& card, int rowId) {
    // The card keeps a bare pointer, so the rows must outlive it. Adding to a std::map doesn't
    // move its elements, so rows handed out earlier stay valid, and cards with the same id share
    // one row.
    static std::map<int, NpcRow> rows;
    rows[rowId].id = rowId;
    card.data = &rows[rowId];
}

void setBattle(std::shared_ptr<clsBattle> battle) {
    g_User.battle = std::move(battle);
}

// Needs a battle set beforehand, whereas battleEnded accepts none and answers false.
clsBattle& currentBattle() {
    return *g_User.battle;
}

bool battleEnded() {
    return g_User.battle && g_User.battle->isEnded();
}

namespace {

// Binary mode keeps the \r\n line ends as they are in the file. A file that can't be opened gives
// an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool loadTwoWaveData() {
    const std::filesystem::path root = IC_RESOURCE_ROOT;
    const std::map<std::string, std::string> extra = {
        {"res/Data/checkpointData.csv",
         "90001,1,TwoWaves,<300011|0|0|0|0|0>%<300011|300016|300012|0|0|0>,,"
         "<300004|300005>%<300006>%<90001>%<300006>,res/FightBg/lvdi.jpg,TwoWaves,0,6,5,res/UI/gq/i1.png,"
         "res/UI/gq/f.png,res/Cards/n1.png,1,a,b,c,,1,2\r\n"},
        {"res/Data/dialogueData.csv", "90001,2,Guard,res/Cards/hero101.png,#FFFFFFFFHalt!,<2|300011|1>\r\n"},
    };
    const ConfigLoader shipped = fileConfigLoader(root);
    return loadConfigs([&](const std::string& path) -> std::optional<configTable> {
        const auto added = extra.find(path);
        if (added == extra.end()) {
            return shipped(path);
        }
        std::string text = fileText(root / path);
        // Without a closing line break the added row would run on from the last shipped row, and
        // its leading 90001 would become part of that row's final field.
        if (!text.empty() && text.back() != '\n') {
            text += "\r\n";
        }
        return loadData(text + added->second, path);
    });
}
