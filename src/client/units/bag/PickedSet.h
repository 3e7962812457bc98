#pragma once

// The records a list's select boxes hold, by instance id, in the order they were picked: a
// caller that takes "the first N" of a selection gets the first N the player chose.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Record>
class PickedSet {
public:
    using Id = std::int64_t;
    using Entry = std::pair<Id, Record>;

    bool contains(Id id) const { return find(id) != entries_.end(); }
    // Adds the record at the end; false (and nothing changes) when the id is held already.
    bool emplace(Id id, Record record) {
        if (contains(id)) {
            return false;
        }
        entries_.emplace_back(id, std::move(record));
        return true;
    }
    void erase(Id id) {
        if (const auto found = find(id); found != entries_.end()) {
            entries_.erase(found);
        }
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    auto find(Id id) const {
        return std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
    }

    std::vector<Entry> entries_;
};
