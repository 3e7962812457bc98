/*
 * Converts a battle record to the nested table the local store holds, and back to the parts a
 * replay needs. Writing goes from the record down through actions, skills, groups and targets,
 * each level building its own table, with lists filled in order. Reading is lenient below the top
 * level: wrong or absent members fall back to zero, an empty list or an absent optional. The key
 * names are shared by both directions, so a name changed in one must change in the other.
 */
#include "common/logic/battle/BattleRecordValue.h"

#include "common/logic/battle/BattleNumbers.h"
#include "platform/host/core/Log.h"

namespace {

Value recordOf(const FightingValue& state) {
    Value out = Value::table();
    state.forEach([&](FvField field, double number) { out.set(std::string(fvFieldName(field)), number); });
    return out;
}

// Takes over only number entries whose key names a known attribute and skips the rest, which is
// how the `type` and `pos` stored beside the attributes are passed over. A value that is no table
// gives a default state.
FightingValue stateOf(const Value& record) {
    FightingValue state;
    if (!record.isTable()) {
        return state;
    }
    for (const auto& [key, number] : record.asTable()->entries()) {
        if (key.isText() && number.isNumber()) {
            if (std::optional<FvField> field = fvFieldNamed(key.asText())) {
                state.set(*field, number.asNumber());
            }
        }
    }
    return state;
}

Value targetOf(const TargetResult& target) {
    Value out = Value::table();
    out.set("pos", target.pos);
    // Tests whether the field is present, not whether it is true or above zero. A missed attack is
    // therefore written with `hit` false and `damage` 0, while `critical` and `withstand`, never
    // set on a miss, get no key.
    auto put = [&](const char* name, const auto& field) {
        if (field) {
            out.set(name, *field);
        }
    };
    put("hit", target.hit);
    put("damage", target.damage);
    put("critical", target.critical);
    put("withstand", target.withstand);
    put("suck", target.suck);
    put("refelect", target.refelect);
    put("refelectDead", target.refelectDead);
    put("dead", target.dead);
    put("heal", target.heal);
    put("addbuffid", target.addbuffid);
    put("delay", target.delay);
    return out;
}

Value skillOf(const SkillAction& skill) {
    Value groups = Value::table();
    for (const SkillGroup& group : skill.groups) {
        Value targets = Value::table();
        for (const TargetResult& target : group.targets) {
            targets.asTable()->push(targetOf(target));
        }
        Value entry = Value::table();
        // The group keeps its own index as a member, since its place in the list need not equal
        // it.
        entry.set("index", group.index);
        entry.set("targets", targets);
        groups.asTable()->push(entry);
    }
    Value out = Value::table();
    out.set("id", skill.id);
    out.set("groups", groups);
    return out;
}

// The kind is not stored as a number: the one key beside `time` and `pos` tells it. An immediate
// and a delayed skill have the same payload and differ only in that key.
Value actionOf(const BattleAction& action) {
    Value out = Value::table();
    out.set("time", action.time);
    out.set("pos", action.pos);
    switch (action.kind) {
    case BattleActionKind::skill:
        out.set("skill", skillOf(action.skill));
        break;
    case BattleActionKind::delaySkill:
        out.set("delaySkill", skillOf(action.skill));
        break;
    case BattleActionKind::removeBuff: {
        Value removal = Value::table();
        removal.set("id", action.removeBuffId);
        out.set("removeBuff", removal);
        break;
    }
    case BattleActionKind::poisoning: {
        Value poison = Value::table();
        poison.set("value", action.poisoningValue);
        out.set("poisoning", poison);
        break;
    }
    }
    return out;
}

Value pressesOf(const std::vector<SpAtkOpt>& presses) {
    Value list = Value::table();
    for (const SpAtkOpt& press : presses) {
        Value entry = Value::table();
        entry.set("pos", press.pos);
        entry.set("time", press.time);
        list.asTable()->push(entry);
    }
    return list;
}

// The entries 1 to n of a list value.
template <class F>
void forEachInList(const Value& list, F&& f) {
    // Anything but a table counts as an empty list, so a stored record without `spAtkOpts` reads
    // back with no presses.
    if (!list.isTable()) {
        return;
    }
    for (std::size_t i = 1; i <= list.asTable()->length(); ++i) {
        f(list.get(static_cast<double>(i)));
    }
}

double numberOr(const Value& value, double fallback) {
    return value.isNumber() ? value.asNumber() : fallback;
}

} // namespace

Value battleRecordToValue(const BattleRecord& record) {
    Value out = Value::table();
    out.set("seed", record.seed);
    Value heroes = Value::table();
    for (const SavedHeroState& hero : record.herosStates) {
        Value entry = recordOf(hero.state);
        // Type and position go into the same table as the attributes, after them, so these two win
        // if a name were ever shared.
        entry.set("type", hero.type);
        entry.set("pos", hero.pos);
        heroes.asTable()->push(entry);
    }
    out.set("herosStates", heroes);
    Value actions = Value::table();
    for (const BattleAction& action : record.actions) {
        actions.asTable()->push(actionOf(action));
    }
    out.set("actions", actions);
    out.set("spAtkOpts", pressesOf(record.spAtkOpts));
    // The optional fields get a key only when they are set, so absent stays distinct from 0 or
    // false after reading back.
    if (record.checkpoint) {
        out.set("checkpoint", *record.checkpoint);
    }
    if (record.isStoryMode) {
        out.set("isStoryMode", *record.isStoryMode);
    }
    if (record.keeperID) {
        out.set("keeperID", *record.keeperID);
    }
    if (record.keeperLevel) {
        out.set("keeperLevel", *record.keeperLevel);
    }
    if (record.targetState) {
        Value lineup = Value::table();
        for (const PvPFighter& fighter : *record.targetState) {
            Value entry = recordOf(fighter.values);
            entry.set("pos", fighter.pos);
            entry.set("type", fighter.type);
            lineup.asTable()->push(entry);
        }
        out.set("targetState", lineup);
    }
    return out;
}

std::optional<BattleRecord> battleRecordFromValue(const Value& value) {
    // Only the seed and the hero table are required; a record lacking either is refused as a
    // whole.
    if (!value.isTable() || !value.get("seed").isNumber() || !value.get("herosStates").isTable()) {
        host::logLine("the stored battle record is not a battle record");
        return std::nullopt;
    }
    BattleRecord record;
    record.seed = value.get("seed").asNumber();
    // A malformed hero entry is not skipped: it still becomes a hero, with type 0 and position 0,
    // so the number of heroes matches the stored list.
    forEachInList(value.get("herosStates"), [&](const Value& entry) {
        SavedHeroState hero;
        hero.state = stateOf(entry);
        hero.type = wholeInt(numberOr(entry.get("type"), 0));
        hero.pos = wholeInt(numberOr(entry.get("pos"), 0));
        record.herosStates.push_back(hero);
    });
    forEachInList(value.get("spAtkOpts"), [&](const Value& entry) {
        record.spAtkOpts.push_back({wholeInt(numberOr(entry.get("pos"), 0)), numberOr(entry.get("time"), 0)});
    });
    if (value.get("checkpoint").isNumber()) {
        // Ids are floored to int, so 12.7 becomes 12 and a number too large for int becomes 0. The
        // seed and the keeper's level stay doubles as stored.
        record.checkpoint = wholeInt(value.get("checkpoint").asNumber());
    }
    if (value.get("isStoryMode").isBool()) {
        record.isStoryMode = value.get("isStoryMode").asBool();
    }
    if (value.get("keeperID").isNumber()) {
        record.keeperID = wholeInt(value.get("keeperID").asNumber());
    }
    if (value.get("keeperLevel").isNumber()) {
        record.keeperLevel = value.get("keeperLevel").asNumber();
    }
    if (value.get("targetState").isTable()) {
        std::vector<PvPFighter> lineup;
        forEachInList(value.get("targetState"), [&](const Value& entry) {
            PvPFighter fighter;
            fighter.values = stateOf(entry);
            // Opponents lose any stored maximum here, unlike the heroes above, whose saved state
            // includes it.
            fighter.values.erase(FvField::maxHp);
            fighter.pos = wholeInt(numberOr(entry.get("pos"), 0));
            fighter.type = wholeInt(numberOr(entry.get("type"), 0));
            lineup.push_back(fighter);
        });
        // An empty table still sets the field, so a line-up without fighters differs from no
        // line-up.
        record.targetState = std::move(lineup);
    }
    return record;
}
