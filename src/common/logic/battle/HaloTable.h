#pragma once

// A side's halo passives, keyed by the position they were stored under (1 to 6). Entries are
// added to units in ascending key order, so the sums do not depend on storage order.

#include "common/logic/fightingValue/FightingValue.h"

#include <array>
#include <cstddef>
#include <optional>

class HaloTable {
public:
    static constexpr int kMaxKey = 6;

    static constexpr bool isKey(int key) { return key >= 1 && key <= kMaxKey; }

    void set(int key, const FightingValue& halo) {
        if (isKey(key)) {
            entries_[static_cast<std::size_t>(key)] = halo;
        }
    }
    void erase(int key) {
        if (isKey(key)) {
            entries_[static_cast<std::size_t>(key)].reset();
        }
    }
    const FightingValue* find(int key) const {
        return isKey(key) && entries_[static_cast<std::size_t>(key)]
                   ? &*entries_[static_cast<std::size_t>(key)]
                   : nullptr;
    }

    template <class F>
    void forEach(F&& f) const {
        for (int key = 1; key <= kMaxKey; ++key) {
            if (const FightingValue* halo = find(key)) {
                f(key, *halo);
            }
        }
    }

private:
    std::array<std::optional<FightingValue>, kMaxKey + 1> entries_;
};
