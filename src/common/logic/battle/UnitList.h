/*
 * Holds plain pointers in a fixed array without owning the units, and iterates them in the order
 * they were pushed.
 */
#pragma once

// The units of one side in acting order; a side holds at most six.

#include <array>
#include <cstddef>

class clsBattleEntity;

class UnitList {
public:
    static constexpr std::size_t kCapacity = 6;

    void push(clsBattleEntity* unit) {
        // A seventh unit is dropped without any sign to the caller.
        if (count_ < kCapacity) {
            units_[count_++] = unit;
        }
    }
    // Only the count is reset; old pointers stay in the array beyond end().
    void clear() { count_ = 0; }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    clsBattleEntity* operator[](std::size_t i) const { return units_[i]; }
    clsBattleEntity* const* begin() const { return units_.data(); }
    clsBattleEntity* const* end() const { return units_.data() + count_; }
    clsBattleEntity** begin() { return units_.data(); }
    clsBattleEntity** end() { return units_.data() + count_; }

private:
    std::array<clsBattleEntity*, kCapacity> units_{};
    std::size_t count_ = 0;
};
