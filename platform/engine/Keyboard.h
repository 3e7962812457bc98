#pragma once

// Key events. Listeners are asked by priority (lower first, then in the order they were
// added) until one consumes the event. The desktop Escape key arrives as the back key.

#include "platform/engine/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class Key { Back, Menu, Enter, Space, Escape, Other };

struct KeyListener {
    int priority = 0;
    // Return true to consume the event.
    std::function<bool(Key)> pressed;
    std::function<bool(Key)> released;
};

class Keyboard {
public:
    using Id = std::uint64_t;

    // With an owner, the listener hears keys only while the owner is running, and goes when
    // the owner is cleaned up or destroyed.
    Id addListener(KeyListener listener, Node* owner = nullptr);
    void removeListener(Id id);
    void removeListenersOwnedBy(const Node* owner);
    void keyPressed(Key key);
    void keyReleased(Key key);
    void clear();

private:
    struct Entry {
        Id id = 0;
        KeyListener listener;
        bool owned = false;
        const Node* ownerKey = nullptr;
        NodeHandle owner;
        bool dead = false;
    };
    void dispatch(Key key, bool pressed);

    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 1;
    int dispatching_ = 0;
};

} // namespace engine
