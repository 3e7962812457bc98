/*
 * Maps numeric ids to rows in one of two modes, chosen by `ascending_`. Until an id arrives out of
 * order only `sorted_` is used; then insert moves its entries into `slots_` for good, and `count_`
 * starts to matter.
 */
#include "common/dataLoader/NumberIdIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// -0 and 0 are one id.
double normalised(double id) {
    return id == 0.0 ? 0.0 : id;
}

std::uint64_t mix(std::uint64_t x) {
    // Small whole doubles differ only in their high bits, while slotOf keeps the low ones;
    // unmixed, 1.0 and 2.0 would both start at slot 0.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

std::optional<std::uint32_t> NumberIdIndex::insert(double id, std::uint32_t row) {
    id = normalised(id);
    if (ascending_) {
        if (sorted_.empty() || id > sorted_.back().id) {
            sorted_.push_back({id, row, true});
            return std::nullopt;
        }
        if (std::optional<std::uint32_t> earlier = find(id)) {
            return earlier;
        }
        ascending_ = false;
        count_ = 0;
        // The size must be a power of two for slotOf's mask: 5 entries give 20, rounded up to 32.
        rehash(std::bit_ceil(std::max<std::size_t>(16, sorted_.size() * 4)));
        for (const Entry& e : std::exchange(sorted_, {})) {
            slots_[slotOf(e.id)] = e;
            ++count_;
        }
    }
    // Staying at most half full guarantees the free slot that ends slotOf's probing. Growth comes
    // first because it would invalidate `slot`.
    if ((count_ + 1) * 2 > slots_.size()) {
        rehash(slots_.size() * 2);
    }
    Entry& slot = slots_[slotOf(id)];
    if (slot.used) {
        return slot.row;
    }
    slot = {id, row, true};
    ++count_;
    return std::nullopt;
}

std::optional<std::uint32_t> NumberIdIndex::find(double id) const {
    id = normalised(id);
    if (ascending_) {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), id,
                                   [](const Entry& e, double wanted) { return e.id < wanted; });
        return it != sorted_.end() && it->id == id ? std::optional<std::uint32_t>(it->row) : std::nullopt;
    }
    const Entry& slot = slots_[slotOf(id)];
    return slot.used ? std::optional<std::uint32_t>(slot.row) : std::nullopt;
}

std::size_t NumberIdIndex::slotOf(double id) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = mix(std::bit_cast<std::uint64_t>(id)) & mask;
    // Stops at the id's own slot or at the free one where it belongs, wrapping past the end.
    while (slots_[i].used && slots_[i].id != id) {
        i = (i + 1) & mask;
    }
    return i;
}

void NumberIdIndex::rehash(std::size_t capacity) {
    // slotOf probes `slots_`, so the new array must be in place before entries are refiled.
    std::vector<Entry> old = std::exchange(slots_, std::vector<Entry>(capacity));
    for (const Entry& e : old) {
        if (e.used) {
            slots_[slotOf(e.id)] = e;
        }
    }
}
