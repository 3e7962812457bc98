#pragma once

// One object of the catch-the-treasure game: its kind's picture spinning at its centre and the
// kind's fall speed. The page throws, catches and lands it.

#include "client/pages/crazyDrop/CrazyDropOrder.h"
#include "client/scene/BaseWidget.h"

#include <functional>
#include <memory>
#include <string_view>

class clsDropItem : public clsBaseWidget {
public:
    using PickupListener = std::function<void(clsDropItem& item)>;

    // The speed an item has until its kind sets one.
    static constexpr double kDefaultSpeed = 1000;
    static constexpr double kTurnSeconds = 1.5;

    explicit clsDropItem(DropItemType type);

    // The kind's picture and fall speed.
    void initWithType(DropItemType type);
    void addPickupListener(PickupListener listener) { pickupListener_ = std::move(listener); }
    // Caught: tells the listener.
    void pickup();

    DropItemType dropItemType() const { return dropItemType_; }
    // Points a second.
    double speed() const { return speed_; }

private:
    DropItemType dropItemType_;
    double speed_ = kDefaultSpeed;
    PickupListener pickupListener_;
};

using DropItemPtr = std::shared_ptr<clsDropItem>;

// What a kind looks like and does when caught.
struct DropItemKind {
    std::string_view picture;
    double speed = 0;
    std::string_view catchEffect;
    std::string_view catchSound;
};

const DropItemKind& dropItemKind(DropItemType type);
