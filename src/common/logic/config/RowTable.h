#pragma once

// The rows of one table in file order, found by id. Rows never move once the table is built,
// so other tables link to them by pointer.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class Row>
class RowTable {
public:
    RowTable() = default;
    // Links point into the rows, so a table moves but never copies.
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;
    RowTable(RowTable&&) noexcept = default;
    RowTable& operator=(RowTable&&) noexcept = default;
    // Takes the rows in file order; ids are unique (the table reader refuses repeats).
    explicit RowTable(std::vector<Row> rows) : rows_(std::move(rows)) {
        index_.reserve(rows_.size());
        for (const Row& row : rows_) {
            index_.push_back({row.id, &row});
        }
        std::sort(index_.begin(), index_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    }

    // The row of that id, or nullptr.
    const Row* find(int id) const {
        auto at = std::lower_bound(index_.begin(), index_.end(), id,
                                   [](const Entry& entry, int wanted) { return entry.id < wanted; });
        return at != index_.end() && at->id == id ? at->row : nullptr;
    }
    bool contains(int id) const { return find(id) != nullptr; }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    struct Entry {
        int id;
        const Row* row;
    };

    std::vector<Row> rows_;
    std::vector<Entry> index_;
};
