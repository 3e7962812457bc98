#pragma once

// The index from numeric id to row of a table. Ids usually come in ascending order: while
// they do, they are appended to a sorted list (found by binary search); the first id out of
// order moves them all into an open-addressing hash. Either way filing costs no allocation
// per row. Never iterated, so no order can leak out of it.

#include <cstdint>
#include <optional>
#include <vector>

class NumberIdIndex {
public:
    void reserve(std::size_t ids) { sorted_.reserve(ids); }
    // Files `row` under `id`; when the id is filed already, returns its row and changes nothing.
    std::optional<std::uint32_t> insert(double id, std::uint32_t row);
    std::optional<std::uint32_t> find(double id) const;

private:
    struct Entry {
        double id = 0;
        std::uint32_t row = 0;
        bool used = false;
    };

    std::size_t slotOf(double id) const;
    void rehash(std::size_t capacity);

    bool ascending_ = true;
    std::vector<Entry> sorted_; // while ascending
    std::vector<Entry> slots_;  // after the first id out of order
    std::size_t count_ = 0;
};
