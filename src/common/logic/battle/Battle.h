#pragma once

// One battle between the heroes (cells 7 to 12) and an enemy side (cells 1 to 6), run in
// steps of 100 ms from a seed: the same seed, line-ups and ultimate presses always give the
// same course, the same action record and the same result. The client plays it on screen and
// the server runs it again from the client's claim, so the order of every step and draw
// below is shared with the server: do not reorder.
//
// A battle owns all its state (units, generator, record); two battles can run side by side.
// The battle kinds derive from this class and build the enemy side, set the time limit and
// decide the result.

#include "common/logic/battle/BattleAction.h"
#include "common/logic/battle/BattleClaim.h"
#include "common/logic/battle/BattleDigest.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleField.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/battle/BattleRecord.h"
#include "common/logic/battle/CastScratch.h"
#include "common/logic/battle/HaloTable.h"
#include "common/logic/battle/UnitList.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Random.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A projectile in flight.
struct Bullet {
    int pos = 0;       // the shooter's cell
    int targetPos = 0; // the target's cell
    const SkillEffect* efc = nullptr;
    const SkillRow* skillData = nullptr;
    int index = 0;   // the effect's number 1 to 3
    double time = 0; // arrival in ms, possibly fractional
};

struct EntityQuery {
    bool ignoreDead = false;
    bool ignoreDisableBeHeal = false;
};

struct HeroDamage {
    int heroType = 0;
    double harm = 0;

    friend bool operator==(const HeroDamage&, const HeroDamage&) = default;
};

// Replaces the generator, so that a test can script every draw and see its bounds.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    // A whole number from lo to hi; called once per draw, also for an empty range.
    virtual int draw(int lo, int hi) = 0;
};

class clsBattle {
public:
    clsBattle();
    virtual ~clsBattle();
    clsBattle(const clsBattle&) = delete;
    clsBattle& operator=(const clsBattle&) = delete;

    // One step; every caller passes 100. Does nothing once the battle is decided.
    void onTick(double step);
    // A touch on a hero's skill button: asks for the ultimate of the hero in the cell, served
    // by the next tick. Ignored for other cells and in replays, whose presses are recorded.
    void onSpAtk(int cell);
    // The oldest action the presentation has not read yet, or null. The entry stays valid
    // for the battle's life.
    const BattleAction* popAction();
    void setAutoUseSkill(bool on);

    // Runs the battle to its end (the skip button, the server's checks).
    void runToEnd();

    clsBattleEntity* getEntity(int cell, EntityQuery query = {});
    const clsBattleEntity* getEntity(int cell, EntityQuery query = {}) const;
    const UnitList& heros() const { return heros_; }
    const UnitList& enemys() const { return enemys_; }
    // The unit the next ultimate slot serves, if any.
    const clsBattleEntity* pendingUltimate() const { return penddingSpAtk_; }

    double now() const { return curTime_; }
    double curTime() const { return curTime_; }
    double endTime() const { return endTime_; }
    bool isTimeout() const { return curTime_ >= endTime_; }
    bool isAllHeroDead() const;
    bool isAllEnemyDead() const;
    bool isEnded() const { return isEnded_; }
    std::optional<Enum_Result> result() const { return result_; }
    bool isReplay() const { return isReplay_; }
    double seed() const { return seed_; }
    const BattleKindTag& type() const { return type_; }
    void setType(BattleKindTag type) { type_ = std::move(type); }

    double getHeroTotalDamage() const;
    std::vector<HeroDamage> getHeroDamage() const;

    // The hero ultimates cast so far (the claim); in a replay, the recorded presses applied.
    const std::vector<SpAtkOpt>& spAtkOpts() const { return battleRecord_.spAtkOpts; }
    const BattleRecord& battleRecord() const { return battleRecord_; }
    // The halo passives the heroes' side has stored, by line-up position.
    const HaloTable& heroHaloTable() const { return heroHalos_; }
    // The digest of the course so far, with the result and the clock once decided.
    std::uint64_t digest() const;
    // The claim a decided client battle reports.
    virtual BattleClaim claim() const;

    // Off: actions are digested but neither queued nor recorded (the server's check).
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    void setMessenger(BattleMessenger* messenger) { messenger_ = messenger; }
    void setRecordKeeper(BattleRecordKeeper* keeper) { keeper_ = keeper; }
    void setDrawSource(DrawSource* source) { drawSource_ = source; }

    // The server's check of a client's claim (a battle set up by a kind's S_init): runs the
    // battle with the claimed presses and compares every field of the claim with the claim
    // this run would make. A malformed claim is refused without running.
    CheckOutcome S_Check(const BattleClaim& claim);

protected:
    enum class Role : std::uint8_t { client, server };

    // The kind's end test, run at the start of every tick before the clock moves.
    virtual std::optional<Enum_Result> calcResult() = 0;
    // Sends the kind's end report (client, not in replays).
    virtual void onEndBattle() {}
    virtual void beforeTick() {}
    virtual void afterTick() {}

    // The end test of the line-up kinds: all enemies dead, else all heroes dead, else the limit.
    std::optional<Enum_Result> winLostOrTimeout() const;

    // Sets the seed, the generator and who runs the battle.
    void begin(Role role, double seed, bool replay);
    void setEndTime(double endTime) { endTime_ = endTime; }
    void setDuePresses(std::vector<SpAtkOpt> presses) { duePresses_ = std::move(presses); }
    // Heroes from a line-up; with saved states the listed heroes take them as they are.
    void initHero(const std::vector<LineupEntry>& lineup, const BattlePlayer& player,
                  const std::vector<SavedHeroState>* savedStates);
    void setHeroesAuto(bool on);
    // For replays that apply recorded presses: setAutoUseSkill leaves the heroes manual.
    void keepHeroesManual() { keepHeroesManual_ = true; }

    // Enemy side building for the kinds.
    void clearEnemies();
    clsBattleEntity& placeUnit(int cell, const UnitColumns& row);
    void appendEnemy(clsBattleEntity& unit) { enemys_.push(&unit); }
    HaloTable& enemyHalos() { return enemyHalos_; }
    void addHalos(const HaloTable& halos, const UnitList& units);
    void dropBullets() { bullets_.clear(); }

    void sendReport(BattleEndReport report) const;
    void keepRecord() const;

    BattleRecord battleRecord_;

private:
    friend class clsBattleEntity;

    // Every end test decides at the first tick after the limit; a battle still running this
    // many ticks later has a broken end test and is stopped as lost.
    static constexpr long kTicksPastLimit = 10;

    void runTick(double step);
    // Makes the unit in the cell the pending one, unless it is missing, dead or may not cast.
    void askForUltimate(int cell);
    // Enemies rebuilt (a wave change) leave no old enemy pending.
    void forgetPendingEnemy();
    void decide(Enum_Result result);
    void applyDuePresses();
    void serveHeroSlot();
    void landBullets();
    void landBullet(const Bullet& bullet);
    bool unitsAllDead(const UnitList& units) const;

    // What the units use.
    int drawRange(int lo, int hi);
    int drawRate() { return drawRange(1, kRateRoll); }
    void addBullets(const Bullet& bullet) { bullets_.push_back(bullet); }
    void pushSptAtkOpt(SpAtkOpt press);
    // The client claims the hero ultimates cast; the server lists them the same way to compare.
    bool recordsPresses() const { return !isReplay_; }
    CastScratch& beginCast(int skillId);
    void endCast();
    void pushSkill(BattleActionKind kind, int pos, const CastScratch& cast);
    void pushBuffRemoval(int pos, int buffId);
    void pushPoisoning(int pos, double value);
    HaloTable& halosOf(bool hero) { return hero ? heroHalos_ : enemyHalos_; }
    const SkillRow* charmSkill() const { return charmSkill_; }
    const SkillRow* followUpSkill() const { return followUpSkill_; }

    std::array<std::optional<clsBattleEntity>, kCellCount + 1> cells_;
    UnitList heros_;
    UnitList enemys_;
    HaloTable heroHalos_;
    HaloTable enemyHalos_;
    std::vector<Bullet> bullets_;
    std::vector<Bullet> landing_;
    std::vector<std::unique_ptr<CastScratch>> casts_;
    std::size_t castDepth_ = 0;

    double curTime_ = 0;
    double endTime_ = 90000;
    long ticks_ = 0;
    bool isEnded_ = false;
    bool isReplay_ = false;
    std::optional<Enum_Result> result_;
    double seed_ = 0;
    host::Random random_{0};
    DrawSource* drawSource_ = nullptr;
    Role role_ = Role::client;
    BattleKindTag type_;

    clsBattleEntity* penddingSpAtk_ = nullptr;
    std::vector<SpAtkOpt> duePresses_;
    // The server's check: the cell a claimed press asked for in this tick, and the count of
    // presses that cast nothing.
    int pressedCell_ = 0;
    int pressesThisTick_ = 0;
    int idlePresses_ = 0;
    bool keepHeroesManual_ = false;

    bool recording_ = true;
    std::size_t readCursor_ = 0;
    BattleDigest digest_;
    BattleMessenger* messenger_ = nullptr;
    BattleRecordKeeper* keeper_ = nullptr;

    const SkillRow* charmSkill_ = nullptr;
    const SkillRow* followUpSkill_ = nullptr;
};
