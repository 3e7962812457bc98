// The attribute records, skills, partners, enemies, buffs and combinations.

#include "common/logic/config/TableBuilders.h"
#include "common/logic/config/TableReader.h"

#include <array>
#include <string>

namespace {

// The numbers of an attribute record; flags and ImmuneFlags come from bit lists.
constexpr std::array<FvField, 22> kNumberFields = {
    FvField::hp,
    FvField::hpPc,
    FvField::atk,
    FvField::atkPc,
    FvField::def,
    FvField::defPc,
    FvField::speed,
    FvField::hit,
    FvField::dodge,
    FvField::critical,
    FvField::criticalTimes,
    FvField::withstand,
    FvField::anti_withstand,
    FvField::anti_critiTimes,
    FvField::suckHp,
    FvField::refelect,
    FvField::damageReduction,
    FvField::damageAddition,
    FvField::power,
    FvField::powerSpeed,
    FvField::healAddition,
    FvField::poisoning,
};

// The eleven effect columns of effects 1 to 3, in the order of SkillEffect.
constexpr std::string_view kEffectColumnNames[3][11] = {
    {"efc1_target", "efc1_type", "efc1_fightingValue", "efc1_successRate", "efc1_argA", "efc1_argB",
     "efc1_fly", "efc1_hit", "efc1_flySpeed", "efc1_harm", "efc1_action_hit"},
    {"efc2_target", "efc2_type", "efc2_fightingValue", "efc2_successRate", "efc2_argA", "efc2_argB",
     "efc2_fly", "efc2_hit", "efc2_flySpeed", "efc2_harm", "efc2_action_hit"},
    {"efc3_target", "efc3_type", "efc3_fightingValue", "efc3_successRate", "efc3_argA", "efc3_argB",
     "efc3_fly", "efc3_hit", "efc3_flySpeed", "efc3_harm", "efc3_action_hit"},
};

// The effect columns of one effect number.
struct EffectColumns {
    // The member order is a contract: effectColumns fills this struct by position from
    // kEffectColumnNames, so a new or moved column has to change in all three places together.
    TableColumn target, type, fightingValue, successRate, argA, argB, fly, hit, flySpeed, harm, action_hit;
};

// Resolves the columns of one effect, with index 0 standing for the efc1 names. Only the target
// column must exist, since it decides whether the effect is read at all; the other handles may
// lack an index and then read as empty. The harm column is a number list and action_hit a text, so
// their kinds differ from the rest.
EffectColumns effectColumns(const TableReader& reader, std::size_t index) {
    const std::string_view* names = kEffectColumnNames[index];
    return {reader.column(names[0], FieldKind::Number, true), reader.column(names[1], FieldKind::Number),
            reader.column(names[2], FieldKind::Number),       reader.column(names[3], FieldKind::Number),
            reader.column(names[4], FieldKind::Number),       reader.column(names[5], FieldKind::Number),
            reader.column(names[6], FieldKind::Number),       reader.column(names[7], FieldKind::Number),
            reader.column(names[8], FieldKind::Number),       reader.column(names[9], FieldKind::Numbers),
            reader.column(names[10], FieldKind::Text)};
}

// A skill id: 0 is none, any other id must have a row.
const SkillRow* linkSkill(const RowReader& row, const TableColumn& column, double id, const GameData& data,
                          const std::string& what, const std::string& owner) {
    // The whole-number check happens here, so callers may pass the raw double from the field.
    // Lookups go to data.skills, which must be complete before any table that uses this function
    // is built.
    int skillId = row.wholeValue(column, id);
    if (skillId == 0) {
        return nullptr;
    }
    const SkillRow* skill = data.skills.find(skillId);
    if (skill == nullptr) {
        // The message carries both ids, the row that holds the link and the skill that was sought,
        // as in "cannot find activeSkill in hero: 10100 (skill 7)".
        row.fail(column, "cannot find " + what + " in " + owner + ": " + std::to_string(row.id()) +
                             " (skill " + std::to_string(skillId) + ")");
    }
    return skill;
}

// The columns heroes and npcs have in common. unitColumns initialises them by position, so its
// list has to follow this member order.
struct UnitColumnSet {
    TableColumn name, job, quality, imageBody, action_appear, fightingValue, normalSkills, activeSkill,
        bornSkill, deadSkill, passiveSkills;
};

// The link columns are required while the descriptive ones are optional: a table without bornSkill
// is rejected, but one without job loads with job 0 in every row. A required column may still have
// empty fields; what those mean is decided in readUnit.
UnitColumnSet unitColumns(const TableReader& reader) {
    return {reader.column("name", FieldKind::Text),
            reader.column("job", FieldKind::Number),
            reader.column("quality", FieldKind::Number),
            reader.column("imageBody", FieldKind::Text),
            reader.column("action_appear", FieldKind::Text),
            reader.column("fightingValue", FieldKind::Number, true),
            reader.column("normalSkills", FieldKind::NumberLists, true),
            reader.column("activeSkill", FieldKind::Number, true),
            reader.column("bornSkill", FieldKind::Number, true),
            reader.column("deadSkill", FieldKind::Number, true),
            reader.column("passiveSkills", FieldKind::Numbers, true)};
}

// The links of a partner or an enemy; `owner` is "hero" or "npc" as the messages name it.
void readUnit(const RowReader& row, const UnitColumnSet& c, const GameData& data, const std::string& owner,
              UnitColumns& unit) {
    // The caller passes its own row type as the UnitColumns part, so only the shared members are
    // written here and the rest is left to the builder.
    unit.id = row.id();
    unit.name = row.text(c.name);
    unit.job = row.whole(c.job);
    unit.quality = row.whole(c.quality);
    unit.imageBody = row.text(c.imageBody);
    unit.action_appear = row.text(c.action_appear);
    unit.fightingValue = linkFightingValue(row, c.fightingValue, data, owner);
    // The field is a list of pairs, for example 501, 60 and 502, 40 for two skills with weights 60
    // and 40. Weights are read as whole numbers along with the ids, so a fractional weight is an
    // error even though it is stored as a double.
    for (const std::vector<int>& pair : row.wholeLists(c.normalSkills)) {
        if (pair.size() != 2) {
            row.fail(c.normalSkills, "a normal skill is a pair of a skill id and a weight");
        }
        // A pair with skill id 0 is kept with a null skill and its weight, so code that walks
        // normalSkills has to expect null entries. This differs from passiveSkills below, where id
        // 0 adds nothing.
        unit.normalSkills.push_back({linkSkill(row, c.normalSkills, pair[0], data, "normalskill", owner),
                                     static_cast<double>(pair[1])});
    }
    // For the single skill columns an empty field and an explicit 0 both give null; any other id
    // without a skill row raises the error, with `what` naming the column in the message.
    auto single = [&](const TableColumn& column, const char* what) {
        std::optional<double> id = row.maybeNumber(column);
        return id ? linkSkill(row, column, *id, data, what, owner) : nullptr;
    };
    unit.activeSkill = single(c.activeSkill, "activeSkill");
    unit.bornSkill = single(c.bornSkill, "bornSkill");
    unit.deadSkill = single(c.deadSkill, "deadSkill");
    // The ids are read as doubles because linkSkill does the whole-number check itself. Zeros are
    // filtered out, so the list 0, 503, 0 yields one pointer and the vector never holds null.
    for (double id : row.numbers(c.passiveSkills)) {
        if (const SkillRow* skill = linkSkill(row, c.passiveSkills, id, data, "passiveSkill", owner)) {
            unit.passiveSkills.push_back(skill);
        }
    }
}

} // namespace

const FightingValueRow* linkFightingValue(const RowReader& row, const TableColumn& column,
                                          const GameData& data, const std::string& owner) {
    // Unlike linkSkill, 0 has no special meaning here: it is looked up like any other id and fails
    // unless a record with id 0 exists. Callers for which 0 means no record must test for it
    // first, as buildSkills does. A successful result is therefore never null.
    return requireLink(row, column, data.fightingValues,
                       "cannot find fightingValue in " + owner + ": " + std::to_string(row.id()));
}

void buildEffects(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn imageName = reader.column("imageName", FieldKind::Text);
    TableColumn imagePath = reader.column("imagePath", FieldKind::Text);
    TableColumn type = reader.column("type", FieldKind::Number);
    TableColumn framNum = reader.column("framNum", FieldKind::Number);
    TableColumn framInterval = reader.column("framInterval", FieldKind::Number);
    TableColumn loops = reader.column("loops", FieldKind::Number);
    TableColumn rotation = reader.column("rotation", FieldKind::Number);
    TableColumn scale = reader.column("scale", FieldKind::Number);
    TableColumn offsetX = reader.column("offsetX", FieldKind::Number);
    TableColumn offsetY = reader.column("offsetY", FieldKind::Number);
    std::vector<EffectRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The values are placed by position and must follow the member order of EffectRow. The
        // columns read with whole reject fractions, while framInterval, rotation, scale and the
        // offsets may have them.
        rows.push_back({row.id(), row.text(imageName), row.text(imagePath), row.whole(type),
                        row.whole(framNum), row.number(framInterval), row.whole(loops), row.number(rotation),
                        row.number(scale), row.number(offsetX), row.number(offsetY)});
    });
    // The table is assigned only after all rows have been read, so a bad row throws before
    // data.effects changes. The other builders here follow the same order.
    data.effects = RowTable<EffectRow>(std::move(rows));
}

void buildFightingValues(const configTable& table, GameData& data) {
    TableReader reader(table);
    // Runs parallel to kNumberFields: numbers[i] is the column of kNumberFields[i]. Both loops
    // take their length from that array, so a new numeric field needs only an entry there and a
    // larger array size.
    std::array<TableColumn, kNumberFields.size()> numbers;
    for (std::size_t i = 0; i < kNumberFields.size(); ++i) {
        numbers[i] = reader.column(fvFieldName(kNumberFields[i]), FieldKind::Number);
    }
    // The two bit lists must exist as columns although the numeric ones need not: a missing number
    // column just leaves that field unset in all records.
    TableColumn flags = reader.column("flags", FieldKind::Numbers, true);
    TableColumn immuneFlags = reader.column("ImmuneFlags", FieldKind::Numbers, true);
    std::vector<FightingValueRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        FightingValueRow& record = rows.emplace_back();
        record.id = row.id();
        for (std::size_t i = 0; i < kNumberFields.size(); ++i) {
            // Only filled fields are set. An empty one leaves whatever a new record starts with,
            // which is why this uses maybeNumber and not number, which would write a 0.
            if (std::optional<double> value = row.maybeNumber(numbers[i])) {
                record.value.set(kNumberFields[i], *value);
            }
        }
        // One accumulator for both lists: ImmuneFlags keeps the record's own status bits.
        std::uint32_t bits = row.foldFlags(flags, 0);
        // The flags value has to be stored before the second fold extends the accumulator. With
        // flags 0, 1 and ImmuneFlags 1, flags is stored as 4 and ImmuneFlags as 4 | 2 = 6. An
        // empty ImmuneFlags field gives the same value as flags.
        record.value.set(FvField::flags, bits);
        bits = row.foldFlags(immuneFlags, bits);
        record.value.set(FvField::ImmuneFlags, bits);
    });
    data.fightingValues = RowTable<FightingValueRow>(std::move(rows));
}

// Needs data.fightingValues to be built, since effects link to those records. The result is in
// turn what heroes and npcs link to through linkSkill.
void buildSkills(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn type = reader.column("type", FieldKind::Number);
    TableColumn pause = reader.column("pause", FieldKind::Number);
    TableColumn effect_began = reader.column("effect_began", FieldKind::Number);
    TableColumn action_began = reader.column("action_began", FieldKind::Text);
    TableColumn sound_info = reader.column("sound_info", FieldKind::Text);
    // effect_info, like effect_began, effect_atk and effect_space, is stored as a plain whole
    // number; it is not looked up in data.effects here.
    TableColumn effect_info = reader.column("effect_info", FieldKind::Number);
    TableColumn image_info = reader.column("image_info", FieldKind::Text);
    TableColumn sound_atk = reader.column("sound_atk", FieldKind::Text);
    TableColumn effect_atk = reader.column("effect_atk", FieldKind::Number);
    TableColumn action_atk = reader.column("action_atk", FieldKind::Text);
    TableColumn effect_space = reader.column("effect_space", FieldKind::Number);
    TableColumn sound_hit = reader.column("sound_hit", FieldKind::Text);
    // Resolving all three column sets before the row loop keeps name lookups to one per table and
    // reports a missing target column even when the table has no rows.
    std::array<EffectColumns, 3> effects = {effectColumns(reader, 0), effectColumns(reader, 1),
                                            effectColumns(reader, 2)};
    std::vector<SkillRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        SkillRow& skill = rows.emplace_back();
        skill.id = row.id();
        skill.name = row.text(name);
        skill.describe = row.text(describe);
        skill.type = row.whole(type);
        skill.pause = row.whole(pause);
        skill.effect_began = row.whole(effect_began);
        skill.action_began = row.text(action_began);
        skill.sound_info = row.text(sound_info);
        skill.effect_info = row.whole(effect_info);
        skill.image_info = row.text(image_info);
        skill.sound_atk = row.text(sound_atk);
        skill.effect_atk = row.whole(effect_atk);
        skill.action_atk = row.text(action_atk);
        skill.effect_space = row.whole(effect_space);
        skill.sound_hit = row.text(sound_hit);
        for (std::size_t n = 0; n < effects.size(); ++n) {
            const EffectColumns& c = effects[n];
            // An empty target field counts as set, as on the server.
            std::optional<double> target = row.maybeNumber(c.target);
            // Only an explicit 0 turns the effect off. Its slot is left untouched, so later
            // effects keep their number: targets 1, 0, 2 fill slots 0 and 2, not 0 and 1. The
            // other columns of a skipped effect are not read, so bad values there raise nothing.
            if (target && *target == 0) {
                continue;
            }
            SkillEffect effect;
            // An empty target is stored as 0, the same number that would have switched the effect
            // off, so whether an effect is present cannot be told from its target value.
            effect.target = target ? row.wholeValue(c.target, *target) : 0;
            effect.type = row.whole(c.type);
            std::optional<double> record = row.maybeNumber(c.fightingValue);
            // An explicit 0 means the effect has no record. An empty field, or a table without
            // this column, goes on to linkFightingValue and raises the error, so every effect that
            // is read must state its record or 0.
            if (!record || *record != 0) {
                effect.fightingValue = linkFightingValue(row, c.fightingValue, data, "skill");
            }
            effect.successRate = row.number(c.successRate);
            effect.argA = row.number(c.argA);
            effect.argB = row.number(c.argB);
            effect.fly = row.whole(c.fly);
            effect.hit = row.whole(c.hit);
            effect.flySpeed = row.number(c.flySpeed);
            effect.harm = row.numbers(c.harm);
            effect.action_hit = row.text(c.action_hit);
            // The effect is assembled in a local and moved in only when complete, so the slot is
            // written just for effects that are on.
            skill.effects[n] = std::move(effect);
        }
    });
    data.skills = RowTable<SkillRow>(std::move(rows));
}

// Needs the attribute records and the skills, both for the links made in readUnit. It fills two
// parts of data: the hero table and the collection list drawn from it.
void buildHeroes(const configTable& table, GameData& data) {
    TableReader reader(table);
    UnitColumnSet unit = unitColumns(reader);
    TableColumn star = reader.column("star", FieldKind::Number);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn source = reader.column("source", FieldKind::Text);
    TableColumn talents = reader.column("talents", FieldKind::Numbers);
    TableColumn matchs = reader.column("matchs", FieldKind::Numbers);
    TableColumn promoteID = reader.column("promoteID", FieldKind::Number);
    TableColumn promoteLvl = reader.column("promoteLvl", FieldKind::Number);
    TableColumn promoteMaterial = reader.column("promoteMaterial", FieldKind::NumberLists);
    TableColumn upgrade = reader.column("upgrade", FieldKind::Number);
    TableColumn costRock = reader.column("costRock", FieldKind::Number);
    TableColumn costSoul = reader.column("costSoul", FieldKind::Number);
    TableColumn rebirthSoul = reader.column("rebirthSoul", FieldKind::Number);
    TableColumn rebirthItemCount = reader.column("rebirthItemCount", FieldKind::Number);
    TableColumn fragmentCount = reader.column("fragmentCount", FieldKind::Number);
    TableColumn isInCollection = reader.column("isInCollection", FieldKind::Number);
    std::vector<HeroRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        HeroRow& hero = rows.emplace_back();
        // The "hero" text goes into the messages of broken links; the shared columns are read
        // first, so their errors come before those of the hero's own columns.
        readUnit(row, unit, data, "hero", hero);
        hero.star = row.whole(star);
        hero.icon = row.text(icon);
        hero.describe = row.text(describe);
        hero.source = row.text(source);
        hero.talents = row.wholes(talents);
        hero.matchs = row.wholes(matchs);
        // promoteID stays a number and is not resolved to a row, unlike the skill links; the hero
        // table is still being read at this point, so data.heroes cannot serve for a lookup.
        hero.promoteID = row.whole(promoteID);
        hero.promoteLvl = row.whole(promoteLvl);
        // Each inner list is a loot type, an id and a count, checked by lootTriple; an empty field
        // means no materials.
        hero.promoteMaterial = row.lootList(promoteMaterial);
        hero.upgrade = row.whole(upgrade);
        hero.costRock = row.number(costRock);
        hero.costSoul = row.number(costSoul);
        hero.rebirthSoul = row.number(rebirthSoul);
        hero.rebirthItemCount = row.number(rebirthItemCount);
        hero.fragmentCount = row.whole(fragmentCount);
        // A "bool" column holds numbers: only 1 is true.
        hero.isInCollection = row.number(isInCollection) == 1;
    });
    data.heroes = RowTable<HeroRow>(std::move(rows));
    // The pointers have to come from data.heroes, as `rows` has been moved from by now. They point
    // into that table, so replacing it later would leave the collection dangling. The list follows
    // the iteration order of the table.
    for (const HeroRow& hero : data.heroes) {
        if (hero.isInCollection) {
            data.heroCollection.push_back(&hero);
        }
    }
}

// Has the same needs as buildHeroes, the attribute records and the skills, because both pass
// through readUnit. It does not use the hero table.
void buildNpcs(const configTable& table, GameData& data) {
    TableReader reader(table);
    UnitColumnSet unit = unitColumns(reader);
    TableColumn lev = reader.column("lev", FieldKind::Number);
    TableColumn mould = reader.column("mould", FieldKind::Number);
    TableColumn type = reader.column("type", FieldKind::Number);
    TableColumn bottom = reader.column("bottom", FieldKind::Number);
    std::vector<NpcRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        NpcRow& npc = rows.emplace_back();
        readUnit(row, unit, data, "npc", npc);
        npc.lev = row.whole(lev);
        npc.mould = row.whole(mould);
        npc.type = row.whole(type);
        npc.bottom = row.whole(bottom);
    });
    data.npcs = RowTable<NpcRow>(std::move(rows));
}

void buildBuffs(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn type = reader.column("type", FieldKind::Number);
    TableColumn priority = reader.column("priority", FieldKind::Number);
    TableColumn duration = reader.column("duration", FieldKind::Number);
    TableColumn effectID = reader.column("effectID", FieldKind::Number);
    TableColumn pos = reader.column("pos", FieldKind::Number);
    TableColumn fightingValue = reader.column("fightingValue", FieldKind::Number, true);
    std::vector<BuffRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // Filled by position in the member order of BuffRow. The attribute record is compulsory
        // for a buff: an empty field or an id without a record, 0 included, raises the error.
        // effectID is kept as a plain number.
        rows.push_back({row.id(), row.text(name), row.whole(type), row.whole(priority), row.number(duration),
                        row.whole(effectID), row.whole(pos),
                        linkFightingValue(row, fightingValue, data, "buffData")});
    });
    data.buffs = RowTable<BuffRow>(std::move(rows));
}

// Has to run after buildHeroes as well as buildFightingValues: the rows store pointers into both
// tables, so those tables must stay in place while the combinations are in use.
void buildHeroMatches(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn fightingValue = reader.column("fightingValue", FieldKind::Number, true);
    // The column must exist, yet a row may leave it empty and then gets an empty matchHero list
    // without an error.
    TableColumn matchHero = reader.column("matchHero", FieldKind::Numbers, true);
    TableColumn matchCount = reader.column("matchCount", FieldKind::Number);
    std::vector<HeroMatchRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        HeroMatchRow& match = rows.emplace_back();
        match.id = row.id();
        match.name = row.text(name);
        match.describe = row.text(describe);
        match.fightingValue = linkFightingValue(row, fightingValue, data, "heroMatch");
        for (int heroId : row.wholes(matchHero)) {
            // The ids are resolved in field order and duplicates are kept. An id of 0 is not
            // skipped as it is for skills, so it fails unless a hero with id 0 exists; matchHero
            // therefore holds no null pointers.
            const HeroRow* hero = data.heroes.find(heroId);
            if (hero == nullptr) {
                row.fail(matchHero, "cannot find heroData in heroMatch: " + std::to_string(row.id()) +
                                        " (hero " + std::to_string(heroId) + ")");
            }
            match.matchHero.push_back(hero);
        }
        // Taken as read, with 0 for an empty field; it is not compared with the number of heroes
        // linked above.
        match.matchCount = row.whole(matchCount);
    });
    data.heroMatches = RowTable<HeroMatchRow>(std::move(rows));
}
