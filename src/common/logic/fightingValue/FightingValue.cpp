/*
 * Implements the attribute record and its arithmetic. Presence lives in a bit mask beside the
 * values, so a stored 0 differs from an absent field. Addition and subtraction share one walk over
 * the left record and differ only in the functions they pass for ordinary numbers and for flag
 * words. Names and fields convert both ways through a single table.
 */
#include "common/logic/fightingValue/FightingValue.h"

#include "common/base/Convert.h"

#include <ostream>

namespace {

// Indexed by the FvField value, so the order must match the enumeration. A missing entry would
// still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kFvFieldCount> kNames = {
    "hp",
    "hpPc",
    "atk",
    "atkPc",
    "def",
    "defPc",
    "speed",
    "hit",
    "dodge",
    "critical",
    "criticalTimes",
    "withstand",
    "anti_withstand",
    "anti_critiTimes",
    "suckHp",
    "refelect",
    "damageReduction",
    "damageAddition",
    "power",
    "powerSpeed",
    "healAddition",
    "flags",
    "ImmuneFlags",
    "poisoning",
    "maxHp",
};

// Above this a double no longer holds every whole number.
constexpr double kMaxFlagWord = 9007199254740992.0;

bool isFlagField(FvField field) {
    return field == FvField::flags || field == FvField::ImmuneFlags;
}

// A null b leaves every field without a partner, so the result is a copy of a.
template <class Combine>
FightingValue combine(const FightingValue& a, const FightingValue* b, Combine&& numbers,
                      std::uint64_t (*bits)(std::uint64_t, std::uint64_t)) {
    FightingValue result;
    a.forEach([&](FvField field, double value) {
        std::optional<double> other = b != nullptr ? b->find(field) : std::nullopt;
        if (!other) {
            result.set(field, value);
        } else if (isFlagField(field)) {
            // Flag words are combined bit by bit, since plain addition would carry: 5 and 4 give 5
            // | 4 = 5, not 9.
            result.set(field, static_cast<double>(bits(flagBits(value), flagBits(*other))));
        } else {
            result.set(field, numbers(value, *other));
        }
    });
    return result;
}

} // namespace

std::string_view fvFieldName(FvField field) {
    return kNames[static_cast<std::size_t>(field)];
}

std::optional<FvField> fvFieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<FvField>(i);
        }
    }
    return std::nullopt;
}

std::optional<double> FightingValue::find(FvField field) const {
    if (!has(field)) {
        return std::nullopt;
    }
    return values_[index(field)];
}

void FightingValue::set(FvField field, double value) {
    values_[index(field)] = value;
    present_ |= bit(field);
}

void FightingValue::erase(FvField field) {
    // The value goes back to 0 because get() reads it without checking the mask, and equality
    // compares the values of absent fields too.
    values_[index(field)] = 0;
    present_ &= ~bit(field);
}

std::uint64_t flagBits(double flags) {
    double whole = toint(flags);
    if (whole <= 0) {
        return 0;
    }
    // Capping at 2^53 keeps the cast in range and the word exactly representable as a double.
    return static_cast<std::uint64_t>(whole < kMaxFlagWord ? whole : kMaxFlagWord);
}

FightingValue fightingValue_add(const FightingValue& a, const FightingValue* b) {
    return combine(
        a, b, [](double x, double y) { return x + y; },
        [](std::uint64_t x, std::uint64_t y) { return x | y; });
}

FightingValue fightingValue_add(const FightingValue& a, const FightingValue& b) {
    return fightingValue_add(a, &b);
}

FightingValue fightingValue_sub(const FightingValue& a, const FightingValue* b) {
    // Clearing bits ignores those a never had: 6 minus 3 gives 6 & ~3 = 4.
    return combine(
        a, b, [](double x, double y) { return x - y; },
        [](std::uint64_t x, std::uint64_t y) { return x & ~y; });
}

FightingValue fightingValue_sub(const FightingValue& a, const FightingValue& b) {
    return fightingValue_sub(a, &b);
}

std::ostream& operator<<(std::ostream& out, const FightingValue& record) {
    out << '{';
    const char* separator = "";
    record.forEach([&](FvField field, double value) {
        out << separator << fvFieldName(field) << '=' << value;
        separator = ", ";
    });
    return out << '}';
}
