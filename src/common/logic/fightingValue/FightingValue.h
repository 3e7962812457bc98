#pragma once

// The attribute record `fightingValue` of partners, enemies, buffs, skill effects, equipment
// and treasures: a fixed array of doubles with a mask of the fields present. The arithmetic
// walks only the present fields of its left operand, so the left record decides the shape of
// the result; the server computes the same records to check battles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

enum class FvField : std::uint8_t {
    hp,
    hpPc,
    atk,
    atkPc,
    def,
    defPc,
    speed,
    hit,
    dodge,
    critical,
    criticalTimes,
    withstand,
    anti_withstand,
    anti_critiTimes,
    suckHp,
    refelect,
    damageReduction,
    damageAddition,
    power,
    powerSpeed,
    healAddition,
    flags,
    ImmuneFlags,
    poisoning,
    maxHp, // run-time only: set when a battle builds a unit
};

inline constexpr std::size_t kFvFieldCount = static_cast<std::size_t>(FvField::maxHp) + 1;

// The field's name as the tables and messages spell it.
std::string_view fvFieldName(FvField field);
// The field of that name, or nothing.
std::optional<FvField> fvFieldNamed(std::string_view name);

class FightingValue {
public:
    bool has(FvField field) const { return (present_ & bit(field)) != 0; }
    // The field's value; 0 when the field is absent.
    double get(FvField field) const { return values_[index(field)]; }
    std::optional<double> find(FvField field) const;
    void set(FvField field, double value);
    void erase(FvField field);
    bool empty() const { return present_ == 0; }

    // Calls f(field, value) for every present field, in field order.
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < kFvFieldCount; ++i) {
            if ((present_ & (std::uint32_t{1} << i)) != 0) {
                f(static_cast<FvField>(i), values_[i]);
            }
        }
    }

    friend bool operator==(const FightingValue&, const FightingValue&) = default;

private:
    static constexpr std::size_t index(FvField field) { return static_cast<std::size_t>(field); }
    static constexpr std::uint32_t bit(FvField field) { return std::uint32_t{1} << index(field); }

    std::array<double, kFvFieldCount> values_{};
    std::uint32_t present_ = 0;
};

// The result has exactly the present fields of a. Each takes a's value plus b's when b has the
// field (flags and ImmuneFlags: the bitwise OR); fields only b has are dropped.
FightingValue fightingValue_add(const FightingValue& a, const FightingValue* b);
FightingValue fightingValue_add(const FightingValue& a, const FightingValue& b);
// The same walk with a's value minus b's; flags and ImmuneFlags as a's bits with b's cleared.
FightingValue fightingValue_sub(const FightingValue& a, const FightingValue* b);
FightingValue fightingValue_sub(const FightingValue& a, const FightingValue& b);

// A status word as bits: flag fields hold whole numbers of 0 and more; anything else reads as 0.
std::uint64_t flagBits(double flags);

// "{hp=100, atk=20}" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const FightingValue& record);
