/*
 * Turns server messages into battles and battle claims into messages, and back. A start response
 * becomes a battle of the matching kind: the object is made, given a type where one is known, and
 * then initialised by C_init with the response's data, the seed and the player. At the end of a
 * battle checkMessage writes its claim into the named check message, and the claimOf overloads
 * rebuild a claim from such a message. Line-ups and reports are copied attribute by attribute
 * through protobuf reflection. No state is kept between calls.
 */
#include "common/logic/battle/messages/BattleMessages.h"

#include "common/base/Convert.h"
#include "common/logic/battle/BattleNumbers.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvKBattle.h"

#include <cstdint>

namespace {

// Seeds and clocks travel as whole numbers.
std::int64_t wholeNumber(double value) {
    // The conversion rule is toint's, applied before the cast; the result has 64 bits, while
    // clockValue gives 32.
    return static_cast<std::int64_t>(toint(value));
}

std::int32_t clockValue(double value) {
    return wholeInt(value);
}

// Appends in the order of the vector. Add returns an entry that the repeated field owns, so
// nothing is freed here. Both fields are set even when they are 0, so commonClaim finds them
// present.
template <class Presses>
void putPresses(const std::vector<SpAtkOpt>& presses, Presses& out) {
    for (const SpAtkOpt& press : presses) {
        SpAtkOptMsg* entry = out.Add();
        entry->set_pos(press.pos);
        entry->set_time(clockValue(press.time));
    }
}

// Writes the fields that all four check messages share, for any message type with these setters.
// Result and time are set whatever their value, so a result of 0 still travels as present; the
// digest is set only when the claim has one.
template <class Message>
void putCommon(const BattleClaim& claim, Message& message) {
    message.set_randomseed(wholeNumber(claim.randomseed));
    putPresses(claim.spAtkOpts, *message.mutable_spatkopts());
    message.set_result(claim.result);
    message.set_time(clockValue(claim.time));
    if (claim.digest) {
        message.set_digest(*claim.digest);
    }
}

// What the message leaves out stays out of the claim: an absent result is 0 (no result), an
// absent time is no clock, so either makes the check refuse the claim.
template <class Message>
BattleClaim commonClaim(const Message& message) {
    BattleClaim claim;
    // The seed has no presence test, unlike result and time: a message without it gives the
    // field's default.
    claim.randomseed = static_cast<double>(message.randomseed());
    for (const SpAtkOptMsg& press : message.spatkopts()) {
        // A press without a time gets -1.0, which a reader can tell from a press at time 0. A
        // missing position becomes 0.
        claim.spAtkOpts.push_back(
            {press.has_pos() ? press.pos() : 0, press.has_time() ? press.time() : -1.0});
    }
    claim.result = message.has_result() ? message.result() : 0;
    claim.time = message.has_time() ? message.time() : -1.0;
    if (message.has_digest()) {
        claim.digest = message.digest();
    }
    return claim;
}

// Sets the type before handing the battle over, so it is already in place when the caller runs
// C_init.
template <class Kind>
std::unique_ptr<Kind> typed(BattleKindTag type) {
    auto battle = std::make_unique<Kind>();
    battle->setType(std::move(type));
    return battle;
}

// A double when present.
template <class Message, class Has, class Get>
std::optional<double> optionalNumber(const Message& message, Has has, Get get) {
    // A field that is present with 0 gives an optional holding 0, not an empty one. The explicit
    // optional type is needed because a bare number and nullopt have no common type for the
    // conditional.
    return (message.*has)() ? std::optional<double>((message.*get)()) : std::nullopt;
}

} // namespace

std::unique_ptr<clsPvEBattle> startBattle(const battleResponse& response, const BattlePlayer& player) {
    auto battle = std::make_unique<clsPvEBattle>();
    // Without a battletype the battle keeps the type it was constructed with. The type is set
    // ahead of C_init, so initialisation runs with it.
    if (response.has_battletype()) {
        battle->setType(response.battletype());
    }
    battle->C_init(response.checkpoint(), static_cast<double>(response.randomseed()), player);
    return battle;
}

std::unique_ptr<clsPvFBattle> startBattle(const floorResponse& response, const BattlePlayer& player) {
    auto battle = std::make_unique<clsPvFBattle>();
    battle->C_init(response.keeperid(), static_cast<double>(response.randomseed()), player);
    return battle;
}

// Without bossinfo the three values are left untouched. With it each is decided alone: a boss sent
// with hp 0 and no maxhp gives hp 0 and an absent maxHp.
WorldBossInfo worldBossInfoOf(const bossBattleResponse& response) {
    WorldBossInfo info;
    if (response.has_bossinfo()) {
        const WorldBossInfoMsg& boss = response.bossinfo();
        info.deathCount =
            optionalNumber(boss, &WorldBossInfoMsg::has_deathcount, &WorldBossInfoMsg::deathcount);
        info.hp = optionalNumber(boss, &WorldBossInfoMsg::has_hp, &WorldBossInfoMsg::hp);
        info.maxHp = optionalNumber(boss, &WorldBossInfoMsg::has_maxhp, &WorldBossInfoMsg::maxhp);
    }
    return info;
}

std::unique_ptr<clsPvBBattle> startBattle(const bossBattleResponse& response, const BattlePlayer& player) {
    auto battle = std::make_unique<clsPvBBattle>();
    battle->C_init(static_cast<double>(response.randomseed()), worldBossInfoOf(response), player);
    return battle;
}

std::unique_ptr<clsPvDBattle> startBattle(const ExpelResponse& response, const BattlePlayer& player) {
    auto battle = std::make_unique<clsPvDBattle>();
    // This kind takes its type through setBattleType, not setType, but likewise before C_init.
    if (response.has_battletype()) {
        battle->setBattleType(response.battletype());
    }
    battle->C_init(response.checkpointid(), static_cast<double>(response.randomseed()), player);
    return battle;
}

// Collects the cells in message order and passes them to C_init in one call, so the list must be
// complete first. The position is read without a presence test; hp and maxHp stay absent when the
// cell lacks them.
void initClanBossBattle(clsPvFbBattle& battle, const factionBossResponse& response,
                        const BattlePlayer& player) {
    std::vector<FactionBossEntry> cells;
    for (const FactionBossCellMsg& cell : response.bossinfo()) {
        cells.push_back({cell.position(),
                         optionalNumber(cell, &FactionBossCellMsg::has_hp, &FactionBossCellMsg::hp),
                         optionalNumber(cell, &FactionBossCellMsg::has_maxhp, &FactionBossCellMsg::maxhp)});
    }
    battle.C_init(response.bossid(), static_cast<double>(response.randomseed()), cells, player);
}

std::unique_ptr<clsPvFbBattle> startBattle(const factionBossResponse& response, const BattlePlayer& player) {
    auto battle = std::make_unique<clsPvFbBattle>();
    initClanBossBattle(*battle, response, player);
    return battle;
}

// The keeper is tested first, so a response naming both a keeper and a player gives a keeper
// battle. With keeperid 0 and playerid 57 the first test fails and the second yields a player
// battle of type kTypeRob.
std::unique_ptr<clsBattle> robBattleOf(const robResponse& response) {
    if (response.has_keeperid() && response.keeperid() != 0) {
        return std::make_unique<clsPvKBattle>();
    }
    if (response.has_playerid() && response.playerid() != 0) {
        return typed<clsPvPBattle>(std::string(kTypeRob));
    }
    return nullptr;
}

// The class of the battle decides which data is read; the ids are not tested again. Pass the
// response the battle was made from, or a keeper battle would be initialised with another
// response's keeperid.
void initRobBattle(clsBattle& battle, const robResponse& response, const BattlePlayer& player) {
    const double seed = static_cast<double>(response.randomseed());
    if (auto* keeper = dynamic_cast<clsPvKBattle*>(&battle)) {
        keeper->C_init(response.keeperid(), seed, player);
    } else if (auto* opponent = dynamic_cast<clsPvPBattle*>(&battle)) {
        opponent->C_init(lineupOf(response.lineup()), seed, player);
    }
}

std::unique_ptr<clsBattle> startBattle(const robResponse& response, const BattlePlayer& player) {
    std::unique_ptr<clsBattle> battle = robBattleOf(response);
    // robBattleOf reports an unusable response as null; here it becomes an error before anything
    // is initialised.
    if (!battle) {
        throw BattleSetupError("the robbing response names neither a keeper nor a player");
    }
    initRobBattle(*battle, response, player);
    return battle;
}

std::unique_ptr<clsPvPBattle> startBattle(const rankBattleResponse& response, const BattlePlayer& player) {
    auto battle = typed<clsPvPBattle>(std::string(kTypeRankBattle));
    battle->C_init(lineupOf(response.lineup()), static_cast<double>(response.randomseed()), player);
    return battle;
}

// Differs from the rank battle only in the type; both take the opponents from lineupOf.
std::unique_ptr<clsPvPBattle> startBattle(const mineRobResponse& response, const BattlePlayer& player) {
    auto battle = typed<clsPvPBattle>(std::string(kTypeMineRob));
    battle->C_init(lineupOf(response.lineup()), static_cast<double>(response.randomseed()), player);
    return battle;
}

// Gives one fighter per entry, in message order, even when an entry carries no attributes. Going
// through the descriptor means that a new double field named like an attribute is picked up
// without a change here.
std::vector<PvPFighter> lineupOf(const google::protobuf::RepeatedPtrField<LineupEntryMsg>& entries) {
    std::vector<PvPFighter> lineup;
    const google::protobuf::Descriptor* descriptor = LineupEntryMsg::descriptor();
    const google::protobuf::Reflection* reflection = LineupEntryMsg::GetReflection();
    for (const LineupEntryMsg& entry : entries) {
        PvPFighter fighter;
        fighter.pos = entry.pos();
        fighter.type = entry.type();
        // The attribute fields carry the record's own names; only those present are taken.
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = descriptor->field(i);
            const std::optional<FvField> attribute = fvFieldNamed(field->name());
            // The type test comes before the reflection calls because GetDouble may only be used
            // on a double field. An attribute absent from the entry is not set at all, which
            // differs from setting it to 0.
            if (attribute && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_DOUBLE &&
                reflection->HasField(entry, field)) {
                fighter.values.set(*attribute, reflection->GetDouble(entry, field));
            }
        }
        lineup.push_back(fighter);
    }
    return lineup;
}

// The heroes go into saved states and the target side through lineupOf, so both sides follow the
// same rule: only known double attributes that are present are copied.
BattleRecord reportRecord(const BattleReportMsg& report) {
    BattleRecord record;
    record.seed = static_cast<double>(report.seed());
    const google::protobuf::Descriptor* descriptor = HeroStateMsg::descriptor();
    const google::protobuf::Reflection* reflection = HeroStateMsg::GetReflection();
    for (const HeroStateMsg& hero : report.herosstates()) {
        SavedHeroState saved;
        saved.type = hero.type();
        saved.pos = hero.pos();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = descriptor->field(i);
            const std::optional<FvField> attribute = fvFieldNamed(field->name());
            if (attribute && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_DOUBLE &&
                reflection->HasField(hero, field)) {
                saved.state.set(*attribute, reflection->GetDouble(hero, field));
            }
        }
        record.herosStates.push_back(saved);
    }
    record.targetState = lineupOf(report.targetstate());
    return record;
}

// Uses C_Replay instead of C_init and needs no player, since the record brings the seed and both
// sides.
std::unique_ptr<clsPvPBattle> replayReport(const BattleReportMsg& report) {
    auto battle = std::make_unique<clsPvPBattle>();
    battle->C_Replay(reportRecord(report));
    return battle;
}

// The name must match exactly, including the capital in "ExpelCheck". The caller owns the message,
// whose concrete type follows from the name.
std::unique_ptr<google::protobuf::Message> checkMessage(const BattleEndReport& report) {
    const BattleClaim& claim = report.claim;
    if (report.name == "battleCheck") {
        auto message = std::make_unique<battleCheck>();
        putCommon(claim, *message);
        message->set_storymode(claim.storyMode);
        return message;
    }
    if (report.name == "expBattleCheck") {
        auto message = std::make_unique<expBattleCheck>();
        putCommon(claim, *message);
        message->set_storymode(claim.storyMode);
        // An absent battle type is left out of the message, so claimOf finds it absent again.
        if (claim.battleType) {
            message->set_battletype(*claim.battleType);
        }
        return message;
    }
    // Carries the common fields alone; a story mode or battle type in the claim is not sent.
    if (report.name == "floorCheck") {
        auto message = std::make_unique<floorCheck>();
        putCommon(claim, *message);
        return message;
    }
    if (report.name == "ExpelCheck") {
        auto message = std::make_unique<ExpelCheck>();
        putCommon(claim, *message);
        if (claim.battleType) {
            message->set_battletype(*claim.battleType);
        }
        return message;
    }
    return nullptr;
}

// The story mode is read without a presence test, so a message lacking it gives the field's
// default.
BattleClaim claimOf(const battleCheck& message) {
    BattleClaim claim = commonClaim(message);
    claim.storyMode = message.storymode();
    return claim;
}

BattleClaim claimOf(const expBattleCheck& message) {
    BattleClaim claim = commonClaim(message);
    claim.storyMode = message.storymode();
    if (message.has_battletype()) {
        claim.battleType = message.battletype();
    }
    return claim;
}

BattleClaim claimOf(const floorCheck& message) {
    return commonClaim(message);
}

// The story mode is not part of this message and keeps the value of a new BattleClaim.
BattleClaim claimOf(const ExpelCheck& message) {
    BattleClaim claim = commonClaim(message);
    if (message.has_battletype()) {
        claim.battleType = message.battletype();
    }
    return claim;
}
