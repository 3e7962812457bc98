/*
 * Runs a battle against the successive enemy waves of a configuration row. The client start, the
 * replay and the server check each choose a line-up and the story mode, then share setUp, which
 * builds the heroes and the first wave. From then on afterTick brings in the next wave when the
 * enemies are dead, calcResult decides the outcome, and onEndBattle sends the claim. The story
 * mode has to be set before setUp, because it selects the wave list that initEnemy reads.
 */
#include "common/logic/battle/PvEBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/Growth.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr double kBaseTimeLimit = 90000;
constexpr double kStoryLevel = 99;
constexpr int kStoryLeadPosition = 5;
constexpr int kPlacesHero = 1; // the dialogue event that places a story partner

// Cells count from 1 and 0 means an empty cell. A wave may be shorter than the side: with two ids,
// cell 2 reads wave[1] and cell 3 gives 0.
int npcAt(const std::vector<int>& wave, int cell) {
    return static_cast<std::size_t>(cell) <= wave.size() ? wave[static_cast<std::size_t>(cell - 1)] : 0;
}

} // namespace

// Only the first story wave counts: {0, 0, 7} makes a story wave, {0, 0, 0} does not.
bool hasStoryWave(const StageColumns& row) {
    return !row.storyNpc.empty() && std::any_of(row.storyNpc.front().begin(), row.storyNpc.front().end(),
                                                [](int id) { return id != 0; });
}

bool isStoryAttempt(const StageColumns& row, const BattlePlayer& player) {
    return !player.checkpointRecords.contains(row.id) && hasStoryWave(row);
}

// Keying by position leaves one unit per position, so initHero finds no duplicates here; a later
// event for the same position replaces the earlier one. Only the first dialogue list is read, and
// an unknown dialogue id throws.
std::vector<LineupEntry> storyLineup(const StageColumns& row, const BattlePlayer& player) {
    std::map<int, LineupEntry> byPosition;
    if (!row.dialogue.empty()) {
        for (int dialogueId : row.dialogue.front()) {
            const DialogueRow* dialogue = g_dialogueConfig.find(dialogueId);
            if (dialogue == nullptr) {
                throw BattleSetupError("dialogue " + std::to_string(dialogueId));
            }
            for (const std::vector<int>& event : dialogue->event) {
                // An event {1, 205, 3} places hero type 205 at position 3; shorter events and
                // other kinds are skipped.
                if (event.size() >= 3 && event[0] == kPlacesHero) {
                    byPosition[event[2]] = LineupEntry{std::nullopt, event[1], event[2], kStoryLevel};
                }
            }
        }
    }
    // The lead keeps its own id and level, and so its items, but not its usual position. If the
    // dialogue has filled position 5, or the team has no lead, none is added.
    if (!byPosition.contains(kStoryLeadPosition)) {
        for (const LineupEntry& member : player.team) {
            if (isLeadHero(member.type)) {
                LineupEntry lead = member;
                lead.postion = kStoryLeadPosition;
                byPosition[kStoryLeadPosition] = lead;
                break;
            }
        }
    }
    std::vector<LineupEntry> lineup;
    for (const auto& [position, entry] : byPosition) {
        lineup.push_back(entry);
    }
    return lineup;
}

void clsPvEBattle::C_init(int checkpointId, double randomseed, const BattlePlayer& player) {
    const CheckpointRow* row = g_checkpointConfig.find(checkpointId);
    if (row == nullptr) {
        throw BattleSetupError("checkpoint " + std::to_string(checkpointId));
    }
    isStoryMode_ = isStoryAttempt(*row, player);
    setUp(Role::client, randomseed, *row, isStoryMode_ ? storyLineup(*row, player) : player.team, player,
          nullptr, false);
}

void clsPvEBattle::C_Replay(const BattleRecord& record) {
    const CheckpointRow* row = record.checkpoint ? g_checkpointConfig.find(*record.checkpoint) : nullptr;
    if (row == nullptr) {
        throw BattleSetupError("the record names no checkpoint");
    }
    std::vector<LineupEntry> lineup;
    for (const SavedHeroState& saved : record.herosStates) {
        // Level 0 is never used: the line-up and the saved states come from the same list, so
        // initHero finds a saved state for each entry. The empty BattlePlayer passed below works
        // for the same reason.
        lineup.push_back(LineupEntry{std::nullopt, saved.type, saved.pos, 0});
    }
    // A story battle is replayed against the story waves it fought.
    isStoryMode_ = record.isStoryMode.value_or(false);
    setUp(Role::client, record.seed, *row, lineup, BattlePlayer{}, &record.herosStates, true);
    setDuePresses(record.spAtkOpts);
    // Ultimates are to come from the recorded presses, so the heroes must not ask for their own.
    keepHeroesManual();
}

void clsPvEBattle::S_init(const BattlePlayer& player, double seed, const CheckpointRow& row, bool storyMode) {
    // Refuses a story claim when the player already has a record for this checkpoint or the row
    // has no story wave.
    if (storyMode && !isStoryAttempt(row, player)) {
        throw BattleSetupError("checkpoint " + std::to_string(row.id) + " is no first story attempt");
    }
    isStoryMode_ = storyMode;
    setUp(Role::server, seed, row, storyMode ? storyLineup(row, player) : player.team, player, nullptr,
          false);
}

void clsPvEBattle::setUp(Role role, double seed, const StageColumns& row,
                         const std::vector<LineupEntry>& lineup, const BattlePlayer& player,
                         const std::vector<SavedHeroState>* savedStates, bool replay) {
    // Only the pointer is kept, so the row must outlive the battle. Waves are validated before
    // begin, so an unknown npc throws before any unit is built. begin takes the seed and replay
    // flag that initHero relies on.
    checkpoint_ = &row;
    validateWaves();
    begin(role, seed, replay);
    initHero(lineup, player, savedStates);
    battleRecord_.checkpoint = row.id;
    battleRecord_.isStoryMode = isStoryMode_;
    checkpointIndex_ = 1;
    initEnemy();
    setEndTime(waveTimeLimit());
}

void clsPvEBattle::validateWaves() const {
    // Every wave is checked now, so that a wave change in the middle of a tick cannot fail.
    for (const auto* list : {&checkpoint_->npcs, &checkpoint_->storyNpc}) {
        for (const std::vector<int>& wave : *list) {
            for (int npcId : wave) {
                if (npcId != 0) {
                    requireNpc(npcId);
                }
            }
        }
    }
}

// Counts the row's normal waves even in story mode: three of them give 150000 ms however many
// story waves are fought. One wave, or more than three, gets the base limit.
double clsPvEBattle::waveTimeLimit() const {
    switch (checkpoint_->npcs.size()) {
    case 2:
        return kBaseTimeLimit + 30000;
    case 3:
        return kBaseTimeLimit + 60000;
    default:
        return kBaseTimeLimit;
    }
}

std::span<const std::vector<int>> clsPvEBattle::waveList() const {
    return isStoryMode_ ? checkpoint_->storyNpc : checkpoint_->npcs;
}

// The wave index counts from 1, and an index outside the list leaves the enemy side empty. An
// empty list makes checkpointCount_ 0, which index 1 does not equal, so calcResult cannot report a
// win.
void clsPvEBattle::initEnemy() {
    clearEnemies();
    const std::span<const std::vector<int>> waves = waveList();
    checkpointCount_ = static_cast<int>(waves.size());
    if (checkpointIndex_ >= 1 && static_cast<std::size_t>(checkpointIndex_) <= waves.size()) {
        const std::vector<int>& wave = waves[static_cast<std::size_t>(checkpointIndex_ - 1)];
        for (int cell = 1; cell <= kSideCells; ++cell) {
            if (const int npcId = npcAt(wave, cell); npcId != 0) {
                buildNpcUnit(cell, requireNpc(npcId));
            }
        }
    }
    // Added after the whole wave is placed, so each enemy gets the halos of those built after it
    // too.
    if (addsEnemyHalos()) {
        addHalos(enemyHalos(), enemys());
    }
}

clsBattleEntity& clsPvEBattle::buildNpcUnit(int cell, const NpcRow& npc) {
    clsBattleEntity& unit = placeUnit(cell, npc);
    unit.npcConfig = &npc;
    // Position must be set before buildWaveUnit, which stores the unit's halos under it; haloKey
    // has to match so that die() removes them.
    unit.postion = cell;
    unit.haloKey = cell;
    buildWaveUnit(unit, npc);
    startCountdownAndRage(unit);
    unit.isAuto = true;
    fillMissingRuntimeFields(unit.state);
    appendEnemy(unit);
    return unit;
}

void clsPvEBattle::buildWaveUnit(clsBattleEntity& unit, const NpcRow& npc) {
    FightingValue state = fightingValue_add(npc.fightingValue->value, npcGroup(npc));
    // Taken before the passives, so foldEnemyPercentages can tell the unit's own values from what
    // they added.
    const FightingValue base = state;
    applyPassives(state, npc, enemyHalos(), unit.postion);
    foldEnemyPercentages(state, base);
    unit.state = state;
}

// Does nothing once the battle has ended or on the last wave, so the index never passes the end of
// the list here.
void clsPvEBattle::afterTick() {
    if (isEnded() || !isAllEnemyDead() || static_cast<std::size_t>(checkpointIndex_) >= waveList().size()) {
        return;
    }
    // Raised before initEnemy, which builds the wave this index names.
    ++checkpointIndex_;
    initEnemy();
    isNewCheckpoint_ = true;
    // Shots still in flight belong to the wave just beaten and must not carry over into the new
    // one.
    dropBullets();
}

// The order settles ties: if both sides are dead, or the time runs out with the last wave beaten,
// the result is Win. With three waves, clearing the second leaves index 2 against count 3, so the
// battle goes on.
std::optional<Enum_Result> clsPvEBattle::calcResult() {
    // A cleared wave short of the last one decides nothing, but the other tests still apply,
    // so a battle whose next wave never comes ends at its limit.
    if (isAllEnemyDead() && checkpointIndex_ == checkpointCount_) {
        return Enum_Result::Win;
    }
    if (isAllHeroDead()) {
        return Enum_Result::Lost;
    }
    if (isTimeout()) {
        return Enum_Result::Timeout;
    }
    return std::nullopt;
}

BattleClaim clsPvEBattle::claim() const {
    BattleClaim claim = clsBattle::claim();
    claim.storyMode = isStoryMode_;
    // Only a numeric type is a trial kind; otherwise battleType stays as the base claim left it.
    if (const int* trial = std::get_if<int>(&type())) {
        claim.battleType = *trial;
    }
    return claim;
}

void clsPvEBattle::onEndBattle() {
    const BattleClaim report = claim();
    // A robot takes the report whatever the battle's type, and nothing goes to the connection.
    if (robot_ != nullptr) {
        robot_->sendReport({"battleCheck", report, ""});
        return;
    }
    // A battle with no type set is a plain campaign one.
    if (std::holds_alternative<std::monostate>(type())) {
        sendReport({"battleCheck", report, "battleCheckResponse"});
        return;
    }
    const int* trial = std::get_if<int>(&type());
    if (trial != nullptr && (*trial == static_cast<int>(Enum_expBattleType::TreasureExp) ||
                             *trial == static_cast<int>(Enum_expBattleType::ExpDan))) {
        sendReport({"expBattleCheck", report, "battleCheckResponse"});
    }
    // Any other kind reports nothing.
}
