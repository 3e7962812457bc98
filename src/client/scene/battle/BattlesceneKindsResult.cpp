/*
 * Turns a protobuf message into a ResultInfo through reflection, so it depends on field names and
 * not on a generated message class. deliverBattleResult takes the kind from the scene's class,
 * buildResultInfo finds the first table row that fits the kind and battle type, and copyField
 * moves over each field that row lists. A field that is missing or has an unsuitable type is
 * passed over, leaving the record's own default. The table is the only thing kept between calls,
 * and it is never changed after it is built.
 */
#include "client/scene/battle/BattlesceneKindsResult.h"

#include "client/pages/battle/ResultInfo.h"
#include "client/scene/battle/BattlescenePVP.h"

#include <cmath>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <optional>
#include <string_view>
#include <vector>

namespace pb = google::protobuf;

namespace {

// The enumerators share the names of the message fields. A new one needs a case in copyField and a
// place in at least one row of kindRows, or it copies nothing.
enum class Field {
    result,
    keeperID,
    loots,
    dragonGold,
    contribution,
    gold,
    harm,
    heroHarm,
    exp,
    levelUPHero,
    stars,
    leadUpLevel,
    oldRank,
    newRank,
    prestige,
    fragmentType,
    goldGain,
    rockGain,
};

// One battle type: how it is recognised, the tag its record gets and the fields to copy, in that
// order.
struct KindRow {
    BattleSceneKind kind;
    const char* type; // nullptr: any other type of the kind
    BattleType tag;
    std::vector<Field> fields;
};

// Rows are tried from the top, so the PvE row with the null type has to stay below the named PvE
// rows; above them it would catch "floorBattle" as well. PvP has no such row, so an unknown PvP
// type finds nothing.
const std::vector<KindRow>& kindRows() {
    using enum Field;
    static const std::vector<KindRow> rows = {
        {BattleSceneKind::PvE, "floorBattle", BattleType::PVF, {result, keeperID, loots}},
        {BattleSceneKind::PvE, "bossBattle", BattleType::PVB, {result, dragonGold, gold, harm, heroHarm}},
        {BattleSceneKind::PvE,
         "factionBossBattle",
         BattleType::PVFB,
         {result, contribution, gold, harm, heroHarm}},
        {BattleSceneKind::PvE, "ExpelBattle", BattleType::PVX, {gold, harm, heroHarm}},
        {BattleSceneKind::PvE,
         nullptr,
         BattleType::PVE,
         {result, exp, gold, levelUPHero, stars, leadUpLevel, loots}},
        {BattleSceneKind::PvP, "rankBattle", BattleType::PVR, {result, oldRank, newRank, prestige, gold}},
        {BattleSceneKind::PvP, "rob", BattleType::PVP, {result, fragmentType}},
        {BattleSceneKind::PvP, "mineRob", BattleType::PVM, {result, goldGain, rockGain}},
    };
    return rows;
}

// Gives null when the message's type declares no field of that name; callers test for that instead
// of treating it as an error.
const pb::FieldDescriptor* fieldOf(const pb::Message& message, std::string_view name) {
    return message.GetDescriptor()->FindFieldByName(std::string(name));
}

// Presence is asked in two ways because HasField may not be called on a list; a list counts as
// held when it has at least one element. For a field without explicit presence, as plain proto3
// numbers are, a value of 0 reads as not held, so the record keeps its default.
bool holds(const pb::Message& message, const pb::FieldDescriptor* field) {
    const pb::Reflection& reflection = *message.GetReflection();
    return field != nullptr && (field->is_repeated() ? reflection.FieldSize(message, field) > 0
                                                     : reflection.HasField(message, field));
}

// A number field's value (element `index` of a list), rounded down; nothing for another kind.
std::optional<std::int64_t> numberAt(const pb::Message& message, const pb::FieldDescriptor* field,
                                     int index = -1) {
    const pb::Reflection& r = *message.GetReflection();
    // An index of -1 reads a single field, 0 or more reads that list element. The caller must
    // choose to suit the field, since reflection treats a list getter on a single field, or the
    // reverse, as a usage error.
    const bool list = index >= 0;
    switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return list ? r.GetRepeatedInt32(message, field, index) : r.GetInt32(message, field);
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return list ? r.GetRepeatedInt64(message, field, index) : r.GetInt64(message, field);
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return list ? r.GetRepeatedUInt32(message, field, index) : r.GetUInt32(message, field);
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        // A value above the signed 64-bit maximum turns negative in this cast.
        return static_cast<std::int64_t>(list ? r.GetRepeatedUInt64(message, field, index)
                                              : r.GetUInt64(message, field));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        // Floor goes towards minus infinity: 2.9 gives 2 and -2.5 gives -3, where a bare cast
        // would give -2.
        return static_cast<std::int64_t>(
            std::floor(list ? r.GetRepeatedDouble(message, field, index) : r.GetDouble(message, field)));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        return static_cast<std::int64_t>(
            std::floor(list ? r.GetRepeatedFloat(message, field, index) : r.GetFloat(message, field)));
    // Strings, bools, enums and nested messages end up here and count as no number.
    default:
        return std::nullopt;
    }
}

// The message's number field of that name, when it holds one.
std::optional<std::int64_t> number(const pb::Message& message, std::string_view name) {
    const pb::FieldDescriptor* field = fieldOf(message, name);
    // The order matters: holds rejects a null field, so is_repeated is called only on a real one.
    if (!holds(message, field) || field->is_repeated()) {
        return std::nullopt;
    }
    return numberAt(message, field);
}

// Leaves the target untouched when the message has no such number, so the default set by the
// record survives.
void copyNumber(const pb::Message& message, std::string_view name, std::int64_t& into) {
    if (const auto value = number(message, name)) {
        into = *value;
    }
}

// Chosen by overload for int members; the value has to fit in an int.
void copyNumber(const pb::Message& message, std::string_view name, int& into) {
    if (const auto value = number(message, name)) {
        into = static_cast<int>(*value);
    }
}

// Each entry of a list of records, or an empty list for a field that is none.
std::vector<const pb::Message*> records(const pb::Message& message, std::string_view name) {
    const pb::FieldDescriptor* field = fieldOf(message, name);
    std::vector<const pb::Message*> entries;
    if (field == nullptr || !field->is_repeated() ||
        field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        return entries;
    }
    const pb::Reflection& r = *message.GetReflection();
    for (int i = 0; i < r.FieldSize(message, field); ++i) {
        // These pointers refer into the message, so the list is usable only while the message
        // lives unchanged.
        entries.push_back(&r.GetRepeatedMessage(message, field, i));
    }
    return entries;
}

// An absent record gives nothing at all, which keeps it distinct from a present one whose numbers
// are missing and stay at their defaults.
std::optional<LeadUpLevel> leadUpLevelOf(const pb::Message& message) {
    const pb::FieldDescriptor* field = fieldOf(message, "leadUpLevel");
    if (!holds(message, field) || field->is_repeated() ||
        field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        return std::nullopt;
    }
    const pb::Message& record = message.GetReflection()->GetMessage(message, field);
    LeadUpLevel level;
    copyNumber(record, "leadId", level.leadId);
    copyNumber(record, "oldLevel", level.oldLevel);
    copyNumber(record, "newLevel", level.newLevel);
    copyNumber(record, "oldStamina", level.oldStamina);
    copyNumber(record, "newStamina", level.newStamina);
    copyNumber(record, "oldVigour", level.oldVigour);
    copyNumber(record, "newVigour", level.newVigour);
    return level;
}

// Most single numbers go through copyNumber and keep their default when absent; lists are appended
// to, so calling this twice for the same list field would double its entries.
void copyField(Field field, const pb::Message& m, ResultInfo& info) {
    switch (field) {
    case Field::result:
        if (const auto value = number(m, "result")) {
            info.result = static_cast<int>(*value);
        }
        break;
    case Field::keeperID:
        // Assigned as an optional, so a missing keeper stays distinct from a keeper of 0;
        // fragmentType works the same way.
        info.keeperID = number(m, "keeperID");
        break;
    case Field::fragmentType:
        info.fragmentType = number(m, "fragmentType");
        break;
    case Field::loots:
        for (const pb::Message* loot : records(m, "loots")) {
            // A fresh entry for every loot: a field missing from one record falls back to the
            // default, not to the previous loot's value.
            ResultLoot entry;
            copyNumber(*loot, "type", entry.type);
            copyNumber(*loot, "value", entry.value);
            copyNumber(*loot, "count", entry.count);
            info.loots.push_back(entry);
        }
        break;
    case Field::heroHarm:
        for (const pb::Message* harm : records(m, "heroHarm")) {
            HeroHarm entry;
            copyNumber(*harm, "heroType", entry.heroType);
            copyNumber(*harm, "harm", entry.harm);
            info.heroHarm.push_back(entry);
        }
        break;
    case Field::levelUPHero:
        // A list of plain numbers, so records would not serve here. The check for a list comes
        // before FieldSize, which needs one. Elements that are not numbers are left out.
        if (const pb::FieldDescriptor* list = fieldOf(m, "levelUPHero");
            list != nullptr && list->is_repeated()) {
            for (int i = 0; i < m.GetReflection()->FieldSize(m, list); ++i) {
                if (const auto id = numberAt(m, list, i)) {
                    info.levelUPHero.push_back(*id);
                }
            }
        }
        break;
    case Field::leadUpLevel:
        info.leadUpLevel = leadUpLevelOf(m);
        break;
    case Field::dragonGold:
        copyNumber(m, "dragonGold", info.dragonGold);
        break;
    case Field::contribution:
        copyNumber(m, "contribution", info.contribution);
        break;
    case Field::gold:
        copyNumber(m, "gold", info.gold);
        break;
    case Field::harm:
        copyNumber(m, "harm", info.harm);
        break;
    case Field::exp:
        copyNumber(m, "exp", info.exp);
        break;
    case Field::stars:
        copyNumber(m, "stars", info.stars);
        break;
    case Field::oldRank:
        copyNumber(m, "oldRank", info.oldRank);
        break;
    case Field::newRank:
        copyNumber(m, "newRank", info.newRank);
        break;
    case Field::prestige:
        copyNumber(m, "prestige", info.prestige);
        break;
    case Field::goldGain:
        copyNumber(m, "goldGain", info.goldGain);
        break;
    case Field::rockGain:
        copyNumber(m, "rockGain", info.rockGain);
        break;
    }
}

// A row without a type accepts whatever the battle type holds, even when it is not a string. A
// named row needs a string that is equal to its name.
bool matches(const KindRow& row, BattleSceneKind kind, const BattleKindTag& battleType) {
    if (row.kind != kind) {
        return false;
    }
    if (row.type == nullptr) {
        return true;
    }
    const std::string* name = std::get_if<std::string>(&battleType);
    return name != nullptr && *name == row.type;
}

} // namespace

ResultInfo buildResultInfo(BattleSceneKind kind, const BattleKindTag& battleType,
                           const pb::Message& message) {
    ResultInfo info;
    for (const KindRow& row : kindRows()) {
        if (matches(row, kind, battleType)) {
            info.type = row.tag;
            for (const Field field : row.fields) {
                copyField(field, message, info);
            }
            // Only the first fitting row may act. Without the break, "floorBattle" would go on to
            // the null-type PvE row, have its tag replaced by PVE and its loots appended a second
            // time.
            break;
        }
    }
    return info;
}

void deliverBattleResult(clsBattlescene& scene, const pb::Message& message) {
    // The PVP scene and any class derived from it count as PvP; every other scene is treated as
    // PvE.
    const BattleSceneKind kind = dynamic_cast<const clsBattlescenePVP*>(&scene) != nullptr
                                     ? BattleSceneKind::PvP
                                     : BattleSceneKind::PvE;
    scene.onBattleResult(buildResultInfo(kind, scene.type, message));
}
