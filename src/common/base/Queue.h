#pragma once

// A queue whose elements sit in absolute slots that are never renumbered: the front element is
// in slot frist(), the back one in slot last() - 1, and both only move as elements come and go.
// Code that walks a queue goes from frist() to last() - 1 and reads each slot with at(), so a
// slot number it kept still names the same element later. Users: the battle's action queue,
// the chat channel lists and the notice queue of the player record.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

template <class T>
class clsQueue {
public:
    using Slot = std::int64_t;

    Slot frist() const { return frist_; }
    Slot last() const { return last_; }
    std::size_t size() const { return items_.size(); }

    // Into slot last(), which then grows by 1.
    void push(T item) {
        items_.push_back(std::move(item));
        ++last_;
    }

    // Takes the element of slot frist(), which then grows by 1; nothing when empty.
    std::optional<T> pop() {
        if (items_.empty()) {
            return std::nullopt;
        }
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        ++frist_;
        return item;
    }
    std::optional<T> popFront() { return pop(); }

    // Takes the element of slot last() - 1, which the next push fills again; nothing when empty.
    std::optional<T> popBack() {
        if (items_.empty()) {
            return std::nullopt;
        }
        std::optional<T> item(std::move(items_.back()));
        items_.pop_back();
        --last_;
        return item;
    }

    const T* front() const { return at(frist_); }
    T* front() { return at(frist_); }

    // The element in the absolute slot given (not counted from the front); null for a slot
    // that holds none.
    const T* at(Slot slot) const {
        return slot >= frist_ && slot < last_ ? &items_[static_cast<std::size_t>(slot - frist_)] : nullptr;
    }
    T* at(Slot slot) {
        return slot >= frist_ && slot < last_ ? &items_[static_cast<std::size_t>(slot - frist_)] : nullptr;
    }

    // Calls f with every element in increasing slot order. Elements that f pushes are not
    // visited; f must not pop from the queue it walks.
    template <class F>
    void foreach (F&& f) const {
        for (Slot slot = frist_, end = last_; slot < end; ++slot) {
            if (const T* item = at(slot)) {
                f(*item);
            }
        }
    }

private:
    std::deque<T> items_;
    Slot frist_ = 1;
    Slot last_ = 1;
};
