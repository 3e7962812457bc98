/*
 * Runs a battle tick by tick from a seed. begin() sets the role and seed, then onTick() or
 * runToEnd() drives runTick() until decide() fixes the result. Ultimates wait in a single slot,
 * penddingSpAtk_, filled by touches on the live client and by duePresses_ on the server and in
 * replays. What happens is folded into a running digest and, when recording, kept as actions for
 * popAction(). claim() then bundles the seed, presses, result, time and digest.
 */
#include "common/logic/battle/Battle.h"

#include "common/logic/battle/BattleNumbers.h"
#include "common/logic/config/GameData.h"
#include "platform/host/core/Log.h"

#include <utility>

namespace {

constexpr double kStep = 100;

} // namespace

clsBattle::clsBattle()
    : charmSkill_(g_skillConfig.find(kCharmSkill)), followUpSkill_(g_skillConfig.find(kFollowUpSkill)) {}

clsBattle::~clsBattle() = default;

void clsBattle::begin(Role role, double seed, bool replay) {
    role_ = role;
    seed_ = seed;
    // The generator and the record take the same seed, so the draws can be repeated from the
    // record.
    random_ = host::Random(seed);
    isReplay_ = replay;
    battleRecord_.seed = seed;
}

void clsBattle::onTick(double step) {
    if (isEnded_) {
        return;
    }
    beforeTick();
    runTick(step);
    afterTick();
}

// The order of the steps is part of the result: heroes, due presses, the hero slot, enemies, the
// enemy slot, then projectiles. Moving one changes who acts first and with it the random draws and
// the digest.
void clsBattle::runTick(double step) {
    // The end is decided before the clock moves, so the decided time is the clock of the tick
    // in which the deciding death happened (or the tick that reached the limit).
    if (std::optional<Enum_Result> decided = calcResult()) {
        decide(*decided);
        return;
    }
    // A stop for battles that calcResult() never decides, without which runToEnd() would not
    // return. An endTime_ of 60000 gives 600 ticks plus kTicksPastLimit.
    const long tickCap = static_cast<long>(toint(endTime_ / kStep)) + kTicksPastLimit;
    if (ticks_ >= tickCap) {
        host::logLine("battle ran past its tick cap at " +
                      std::to_string(static_cast<long>(toint(curTime_))) + " ms: ended as lost");
        decide(Enum_Result::Lost);
        return;
    }
    curTime_ += step;
    ++ticks_;
    if (curTime_ >= endTime_) {
        return; // nothing acts in the tick that reaches the limit
    }
    for (clsBattleEntity* hero : heros_) {
        hero->onTick(step);
    }
    // The live client needs no such step, as its touches reach the slot directly through
    // onSpAtk().
    if (role_ == Role::server || isReplay_) {
        applyDuePresses();
    }
    serveHeroSlot();
    for (clsBattleEntity* enemy : enemys_) {
        enemy->onTick(step);
    }
    // The enemy slot is not emptied: the unit is served again by the next hero slot, where
    // it casts only if its gauge is full again by then.
    if (penddingSpAtk_ != nullptr) {
        penddingSpAtk_->spAtk();
    }
    landBullets();
}

void clsBattle::decide(Enum_Result result) {
    // Both fields are set before the hooks run, so a claim() made from within onEndBattle()
    // already carries the result.
    isEnded_ = true;
    result_ = result;
    if (role_ == Role::client && !isReplay_) {
        onEndBattle();
        keepRecord();
    }
}

void clsBattle::runToEnd() {
    while (!isEnded_) {
        onTick(kStep);
    }
}

void clsBattle::applyDuePresses() {
    pressedCell_ = 0;
    pressesThisTick_ = 0;
    // Presses not yet due are moved to the front in their order. At clock 300, times 200, 500 and
    // 300 leave only 500, now at index 0.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < duePresses_.size(); ++i) {
        const SpAtkOpt press = duePresses_[i];
        if (press.time > curTime_) {
            duePresses_[kept++] = press;
            continue;
        }
        if (isHeroCell(press.pos) && getEntity(press.pos) != nullptr) {
            askForUltimate(press.pos);
        }
        // A press counts even if its cell was refused above, so serveHeroSlot() can book it as
        // idle. With several in one tick the last cell is kept, just as the last accepted request
        // holds the slot.
        pressedCell_ = press.pos;
        ++pressesThisTick_;
        if (isReplay_) {
            battleRecord_.spAtkOpts.push_back(press);
        }
    }
    duePresses_.resize(kept);
}

void clsBattle::serveHeroSlot() {
    // Emptied before the cast, so a request made during spAtk() is not wiped and waits for the
    // enemy slot.
    clsBattleEntity* unit = std::exchange(penddingSpAtk_, nullptr);
    int castCell = 0;
    if (unit != nullptr) {
        // Asked before spAtk(), since casting uses up the gauge.
        if (unit->canCastUltimate()) {
            castCell = unit->pos;
        }
        unit->spAtk();
    }
    if (pressesThisTick_ > 0) {
        const bool served = castCell != 0 && castCell == pressedCell_;
        // At most one press per tick can be served: two presses with a matching cast add 1 idle
        // press, without one they add 2.
        idlePresses_ += pressesThisTick_ - (served ? 1 : 0);
        pressesThisTick_ = 0;
    }
}

void clsBattle::onSpAtk(int cell) {
    // The client claims only hero ultimates: a touch that cast anything else would make a
    // battle the server never sees.
    if (isReplay_ || !isHeroCell(cell)) {
        return;
    }
    askForUltimate(cell);
}

void clsBattle::askForUltimate(int cell) {
    if (isEnded_) {
        return;
    }
    clsBattleEntity* unit = getEntity(cell);
    if (unit == nullptr || unit->isDisableSp()) {
        return;
    }
    // There is one slot for both sides, so a later request replaces an earlier one.
    penddingSpAtk_ = unit;
}

void clsBattle::forgetPendingEnemy() {
    if (penddingSpAtk_ != nullptr && !penddingSpAtk_->isHero) {
        penddingSpAtk_ = nullptr;
    }
}

void clsBattle::landBullets() {
    if (bullets_.empty()) {
        return;
    }
    // Projectiles shot while others land stay in flight until a later tick.
    std::swap(landing_, bullets_);
    bullets_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < landing_.size(); ++i) {
        const Bullet bullet = landing_[i];
        if (bullet.time <= curTime_) {
            landBullet(bullet);
        } else {
            landing_[kept++] = bullet;
        }
    }
    landing_.resize(kept);
    landing_.insert(landing_.end(), bullets_.begin(), bullets_.end());
    std::swap(landing_, bullets_);
}

void clsBattle::landBullet(const Bullet& bullet) {
    // The shooter lands its hit also when it died meanwhile; a dead target lets it vanish.
    clsBattleEntity* shooter = cells_[static_cast<std::size_t>(bullet.pos)]
                                   ? &*cells_[static_cast<std::size_t>(bullet.pos)]
                                   : nullptr;
    clsBattleEntity* target = getEntity(bullet.targetPos);
    if (shooter == nullptr || target == nullptr) {
        return;
    }
    // Opened only after the checks above, so the early return leaves no cast open.
    CastScratch& cast = beginCast(bullet.skillData->id);
    SkillGroup& group = cast.openGroup(bullet.index);
    TargetResult entry;
    entry.pos = bullet.targetPos;
    shooter->fillPbTarget(*bullet.efc, *target, entry);
    group.targets.push_back(entry);
    shooter->fillSpecialTarget(group, *bullet.efc, *target, entry);
    cast.commitGroup();
    // Must come before endCast(), which frees the scratch for the next cast to overwrite.
    pushSkill(BattleActionKind::delaySkill, bullet.pos, cast);
    endCast();
}

clsBattleEntity* clsBattle::getEntity(int cell, EntityQuery query) {
    return const_cast<clsBattleEntity*>(std::as_const(*this).getEntity(cell, query));
}

const clsBattleEntity* clsBattle::getEntity(int cell, EntityQuery query) const {
    if (!isValidCell(cell) || !cells_[static_cast<std::size_t>(cell)]) {
        return nullptr;
    }
    const clsBattleEntity& unit = *cells_[static_cast<std::size_t>(cell)];
    // This query is settled by isDisableBeHeal() alone; death and ignoreDead are not looked at.
    if (query.ignoreDisableBeHeal) {
        return unit.isDisableBeHeal() ? nullptr : &unit;
    }
    if (unit.isDead() && !query.ignoreDead) {
        return nullptr;
    }
    return &unit;
}

// An empty list counts as all dead, so a side without units has lost.
bool clsBattle::unitsAllDead(const UnitList& units) const {
    for (const clsBattleEntity* unit : units) {
        if (!unit->isDead()) {
            return false;
        }
    }
    return true;
}

bool clsBattle::isAllHeroDead() const {
    return unitsAllDead(heros_);
}

bool clsBattle::isAllEnemyDead() const {
    return unitsAllDead(enemys_);
}

std::optional<Enum_Result> clsBattle::winLostOrTimeout() const {
    // The order settles ties: if both sides fall in the same tick it is a win, and a death goes
    // before the time limit.
    if (isAllEnemyDead()) {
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

void clsBattle::setAutoUseSkill(bool on) {
    // A replay that applies recorded presses keeps its heroes manual, or it would cast
    // ultimates the recorded battle did not.
    if (keepHeroesManual_) {
        return;
    }
    setHeroesAuto(on);
}

// Skips the keepHeroesManual_ guard that setAutoUseSkill() applies.
void clsBattle::setHeroesAuto(bool on) {
    for (clsBattleEntity* hero : heros_) {
        hero->autoSpAtk(on);
    }
}

double clsBattle::getHeroTotalDamage() const {
    double total = 0;
    for (const clsBattleEntity* hero : heros_) {
        total += hero->totalDamage;
    }
    return total;
}

std::vector<HeroDamage> clsBattle::getHeroDamage() const {
    std::vector<HeroDamage> list;
    list.reserve(heros_.size());
    for (const clsBattleEntity* hero : heros_) {
        list.push_back({hero->type, hero->totalDamage});
    }
    return list;
}

// Hands out each action once, in order. The pointer holds only until another action is recorded,
// as the vector may then move.
const BattleAction* clsBattle::popAction() {
    if (readCursor_ >= battleRecord_.actions.size()) {
        return nullptr;
    }
    return &battleRecord_.actions[readCursor_++];
}

std::uint64_t clsBattle::digest() const {
    // The result goes into a copy, so the running digest stays untouched and repeated calls agree.
    BattleDigest copy = digest_;
    if (result_) {
        copy.addWord(static_cast<std::uint64_t>(*result_));
        copy.addNumber(curTime_);
    }
    return copy.value();
}

BattleClaim clsBattle::claim() const {
    BattleClaim claim;
    claim.randomseed = seed_;
    claim.spAtkOpts = battleRecord_.spAtkOpts;
    // 0 stands for a battle not yet decided.
    claim.result = result_ ? static_cast<int>(*result_) : 0;
    claim.time = curTime_;
    claim.digest = digest();
    return claim;
}

void clsBattle::sendReport(BattleEndReport report) const {
    if (messenger_ != nullptr) {
        messenger_->sendReport(report);
    }
}

void clsBattle::keepRecord() const {
    if (keeper_ != nullptr) {
        keeper_->keepRecord(battleRecord_);
    }
}

int clsBattle::drawRange(int lo, int hi) {
    // With a draw source set, random_ is not advanced.
    return drawSource_ != nullptr ? drawSource_->draw(lo, hi) : random_.range(lo, hi);
}

void clsBattle::pushSptAtkOpt(SpAtkOpt press) {
    battleRecord_.spAtkOpts.push_back(press);
}

CastScratch& clsBattle::beginCast(int skillId) {
    // Casts can nest, and each depth reuses its own scratch. They are held by pointer so that an
    // outer cast's reference stays valid when the vector grows.
    if (castDepth_ == casts_.size()) {
        casts_.push_back(std::make_unique<CastScratch>());
    }
    CastScratch& cast = *casts_[castDepth_++];
    cast.reset(skillId);
    return cast;
}

void clsBattle::endCast() {
    --castDepth_;
}

void clsBattle::pushSkill(BattleActionKind kind, int pos, const CastScratch& cast) {
    // The digest is fed before the recording test, so it comes out the same with recording on or
    // off.
    digest_.addSkill(kind, curTime_, pos, cast.skillId, cast.view());
    if (!recording_) {
        return;
    }
    BattleAction action;
    action.time = curTime_;
    action.pos = pos;
    action.kind = kind;
    action.skill.id = cast.skillId;
    // Copied, because the scratch behind the view is reused.
    action.skill.groups.assign(cast.view().begin(), cast.view().end());
    battleRecord_.actions.push_back(std::move(action));
}

void clsBattle::pushBuffRemoval(int pos, int buffId) {
    // As in pushSkill(), the digest takes the event even when nothing is recorded.
    digest_.addBuffRemoval(curTime_, pos, buffId);
    if (recording_) {
        BattleAction action;
        action.time = curTime_;
        action.pos = pos;
        action.kind = BattleActionKind::removeBuff;
        action.removeBuffId = buffId;
        battleRecord_.actions.push_back(std::move(action));
    }
}

void clsBattle::pushPoisoning(int pos, double value) {
    digest_.addPoisoning(curTime_, pos, value);
    if (recording_) {
        BattleAction action;
        action.time = curTime_;
        action.pos = pos;
        action.kind = BattleActionKind::poisoning;
        action.poisoningValue = value;
        battleRecord_.actions.push_back(std::move(action));
    }
}

void clsBattle::clearEnemies() {
    // The slot must not outlive the units it may point at.
    forgetPendingEnemy();
    // The list goes before the cells, as its pointers lead into them.
    enemys_.clear();
    for (int cell = 1; cell <= kSideCells; ++cell) {
        cells_[static_cast<std::size_t>(cell)].reset();
    }
}

// Replaces whatever unit stood in the cell, so older pointers to it become invalid. The unit keeps
// a pointer to the row's normalSkills, so the row must outlive it. Adding it to heros_ or enemys_
// is left to the caller.
clsBattleEntity& clsBattle::placeUnit(int cell, const UnitColumns& row) {
    clsBattleEntity& unit = cells_[static_cast<std::size_t>(cell)].emplace(cell, *this);
    unit.normalSkills = &row.normalSkills;
    unit.activeSkill = row.activeSkill;
    unit.bornSkill = row.bornSkill;
    unit.deadSkill = row.deadSkill;
    return unit;
}

void clsBattle::addHalos(const HaloTable& halos, const UnitList& units) {
    halos.forEach([&](int, const FightingValue& halo) {
        // Every unit receives the halos in the table's order, on top of the state it already has,
        // so a second call would add them again.
        for (clsBattleEntity* unit : units) {
            unit->state = fightingValue_add(unit->state, halo);
        }
    });
}
