/*
 * Fights a battle in two runs of the shared battle class. The first sets up the defender alone to
 * get the final hero values, and the second sets the attacker against those values with the seed.
 * Line-up, seed and result are returned together, and fillLineup copies such a line-up into
 * protobuf entries.
 */
#include "tools/gameServer/PlayerBattle.h"

#include "common/logic/battle/PvPBattle.h"
#include "common/logic/define/Enums.h"

namespace loopback {

bool PlayerBattle::won() const {
    return result == static_cast<int>(Enum_Result::Win);
}

std::vector<PvPFighter> opponentLineup(const BattlePlayer& side) {
    // The shared rules build a side's states when it takes the field; an empty opponent
    // leaves them as they were built.
    clsPvPBattle builder;
    builder.S_init(side, {}, 0);
    std::vector<PvPFighter> lineup;
    for (const SavedHeroState& hero : builder.battleRecord().herosStates) {
        lineup.push_back(PvPFighter{hero.pos, hero.type, hero.state});
    }
    return lineup;
}

PlayerBattle fightPlayers(const BattlePlayer& attacker, const BattlePlayer& defender, std::int64_t seed) {
    PlayerBattle fought;
    // The battle below takes this same list, so what the caller gets back is exactly what the
    // attacker fought.
    fought.lineup = opponentLineup(defender);
    fought.seed = seed;
    clsPvPBattle battle;
    // A double holds whole numbers exactly up to 2^53, so seeds within that range reach the battle
    // unchanged.
    battle.S_init(attacker, fought.lineup, static_cast<double>(seed));
    fought.result = battle.S_Check().result;
    return fought;
}

void fillLineup(google::protobuf::RepeatedPtrField<LineupEntryMsg>& into,
                const std::vector<PvPFighter>& lineup) {
    const google::protobuf::Descriptor* descriptor = LineupEntryMsg::descriptor();
    const google::protobuf::Reflection* reflection = LineupEntryMsg::GetReflection();
    for (const PvPFighter& fighter : lineup) {
        LineupEntryMsg& entry = *into.Add();
        entry.set_pos(fighter.pos);
        entry.set_type(fighter.type);
        // The attribute fields carry the values' own names.
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = descriptor->field(i);
            const std::optional<FvField> attribute = fvFieldNamed(field->name());
            // SetDouble on a field of another type is a fatal error in protobuf, so the type is
            // checked as well as the name.
            if (attribute && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_DOUBLE) {
                reflection->SetDouble(&entry, field, fighter.values.get(*attribute));
            }
        }
    }
}

} // namespace loopback
