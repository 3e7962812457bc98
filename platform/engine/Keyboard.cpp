/*
 * Keeps key listeners sorted by priority and offers each press or release to them in turn. Removal
 * marks an entry dead, and entries are erased when no dispatch is running, so a handler may add or
 * remove listeners, or send another key, while the list is being walked.
 */
#include "platform/engine/Keyboard.h"

#include "platform/engine/Director.h"

#include <algorithm>

namespace engine {

Keyboard::Id Keyboard::addListener(KeyListener listener, Node* owner) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->listener = std::move(listener);
    if (owner != nullptr) {
        entry->owned = true;
        entry->ownerKey = owner;
        // The owner must already be held by a shared pointer; otherwise this handle is empty and
        // the next key that reaches the listener drops it.
        entry->owner = owner->weak_from_this();
    }
    // upper_bound places the newcomer after its equals: priority 0 added to 0, 0, 5 becomes the
    // third entry.
    auto at =
        std::upper_bound(entries_.begin(), entries_.end(), entry->listener.priority,
                         [](int p, const std::unique_ptr<Entry>& e) { return p < e->listener.priority; });
    const Id id = entry->id;
    entries_.insert(at, std::move(entry));
    return id;
}

void Keyboard::removeListener(Id id) {
    for (auto& e : entries_) {
        if (e->id == id) {
            e->dead = true;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const auto& e) { return e->dead; });
    }
}

void Keyboard::removeListenersOwnedBy(const Node* owner) {
    for (auto& e : entries_) {
        if (e->owned && e->ownerKey == owner) {
            e->dead = true;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const auto& e) { return e->dead; });
    }
}

void Keyboard::keyPressed(Key key) {
    dispatch(key, true);
}
void Keyboard::keyReleased(Key key) {
    dispatch(key, false);
}

void Keyboard::dispatch(Key key, bool pressed) {
    // The desktop's Escape is the phone's back key.
    if (key == Key::Escape) {
        key = Key::Back;
    }
    Director::ReleaseScope scope(director());
    ++dispatching_;
    // Listeners added while this runs hear the next key.
    std::vector<Entry*> order;
    // The raw pointers stay valid when a handler adds a listener, because entries_ may move its
    // unique_ptrs but not the entries they own.
    order.reserve(entries_.size());
    for (auto& e : entries_) {
        order.push_back(e.get());
    }
    for (Entry* e : order) {
        if (e->dead) {
            continue;
        }
        if (e->owned) {
            NodePtr owner = e->owner.lock();
            if (!owner) {
                e->dead = true;
                continue;
            }
            // Skipped but kept, so the listener hears keys again once its owner is running.
            if (!owner->isRunning()) {
                continue;
            }
        }
        const auto& handler = pressed ? e->listener.pressed : e->listener.released;
        if (handler && handler(key)) {
            break;
        }
    }
    // A nested dispatch must not erase: the outer one still holds pointers to these entries in its
    // own order list.
    if (--dispatching_ == 0) {
        std::erase_if(entries_, [](const auto& e) { return e->dead; });
    }
}

void Keyboard::clear() {
    for (auto& e : entries_) {
        e->dead = true;
    }
    if (dispatching_ == 0) {
        entries_.clear();
    }
}

} // namespace engine
