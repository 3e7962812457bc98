/*
 * Walks an attribute record and gives the callback a finished text, the field's name and the raw
 * value for each field worth showing. A switch sorts the fields into whole numbers, percentages
 * and hidden ones; the first are written by numberText, the second by percentText.
 */
#include "client/utils/game/AttributeText.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/AtlasSigns.h"

#include <array>
#include <charconv>

namespace {

enum class Shown { No, Whole, Percent };

// A field that is not listed is hidden, so a new one must be added here to appear.
Shown shownAs(FvField field) {
    switch (field) {
    case FvField::atk:
    case FvField::hp:
    case FvField::def:
    case FvField::speed:
    case FvField::power:
        return Shown::Whole;
    case FvField::atkPc:
    case FvField::hpPc:
    case FvField::defPc:
    case FvField::hit:
    case FvField::dodge:
    case FvField::critical:
    case FvField::criticalTimes:
    case FvField::withstand:
    case FvField::anti_withstand:
    case FvField::anti_critiTimes:
    case FvField::suckHp:
    case FvField::refelect:
    case FvField::damageReduction:
    case FvField::damageAddition:
    case FvField::healAddition:
        return Shown::Percent;
    default:
        return Shown::No;
    }
}

// One decimal, independent of the locale.
std::string percentText(double value) {
    // Room for the largest double written in full.
    std::array<char, 512> buffer{};
    // 1234 becomes 12.3. A raw 3 becomes 0.0 and is still shown, because the zero test looks at
    // the raw value.
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value / 100, std::chars_format::fixed, 1);
    // to_chars writes no terminator, so the text ends at end.ptr.
    return atlasSign(AtlasSign::Plus) + atlasNumber(std::string_view(buffer.data(), end.ptr)) +
           atlasSign(AtlasSign::Percent);
}

} // namespace

void showAttributeNumber(const FightingValue& record, const AttributeTextCallback& callback) {
    record.forEach([&](FvField field, double value) {
        const Shown shown = shownAs(field);
        if (value == 0 || shown == Shown::No) {
            return;
        }
        callback(shown == Shown::Whole ? numberText(value) : percentText(value), fvFieldName(field), value);
    });
}
