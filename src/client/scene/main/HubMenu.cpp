/*
 * Animates the hub's fold-out menu and moves the chat bar out of its way. The constructor records
 * where each item belongs and then stacks the items, hidden and disabled, on the menu button.
 * expand() flies them from there to their homes and collapse() brings them back, each also sliding
 * the chat bar and spinning the button. Both set a full starting state first, so either may
 * interrupt the other. Nodes are held by handles and looked up at each use, so one that has gone
 * is skipped.
 */
#include "client/scene/main/HubMenu.h"

#include "client/utils/Lookup.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"

#include <cmath>

namespace {

// Scale 1 for the item, and its picture at the button's own size (not the picture file's).
void setItemScale(engine::Node& node) {
    node.setScale(1);
    if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->fitRenderer();
    }
}

void setEnabled(engine::Node& node, bool enabled) {
    if (auto* widget = dynamic_cast<ui::Widget*>(&node)) {
        widget->setEnabled(enabled);
    }
}

} // namespace

HubMenu::HubMenu(ui::Widget& menuPanel, ui::Widget& chatBar) : chatBar_(chatBar.handle()) {
    // Taken before any slide, as the resting place that slideChatDown() and slideChatUp() measure
    // from.
    chatHome_ = chatBar.position();
    engine::Node* menuButton = getwidget(&menuPanel, kMenuButton);
    // With no menu button there are no items, so toggle() still flips the state but moves only the
    // chat bar.
    if (menuButton == nullptr) {
        return;
    }
    menuButton_ = menuButton->handle();
    menuPosition_ = menuButton->position();
    for (const engine::NodePtr& child : menuPanel.children()) {
        if (child.get() == menuButton) {
            continue;
        }
        // The home position must be saved before the item is moved onto the button below.
        items_.push_back({child, child->position()});
        child->setVisible(false);
        setEnabled(*child, false);
        child->setPosition(menuPosition_);
    }
}

void HubMenu::toggle() {
    if (expanded_) {
        collapse();
    } else {
        expand();
    }
}

void HubMenu::expand() {
    expanded_ = true;
    slideChatDown();
    for (const Item& item : items_) {
        const engine::NodePtr node = item.node.lock();
        if (!node) {
            continue;
        }
        const double dx = std::abs(item.home.x - menuPosition_.x);
        const double dy = std::abs(item.home.y - menuPosition_.y);
        // The item flies past its home along the longer axis and then settles back. One 400 to the
        // side and 0 up overshoots by kOvershoot to the left, one 0 and 300 overshoots upwards,
        // and equal distances give none.
        const engine::Vec2 overshoot = dy > dx   ? engine::Vec2{0, kOvershoot}
                                       : dx > dy ? engine::Vec2{-kOvershoot, 0}
                                                 : engine::Vec2{0, 0};
        // Also cancels a collapse in flight, whose last step would hide and disable the item.
        node->stopAllActions();
        node->setVisible(true);
        node->setPosition(menuPosition_);
        setItemScale(*node);
        node->setOpacity(0);
        engine::Node* raw = node.get();
        node->runAction(engine::sequence(
            engine::spawn(engine::easeInOut(engine::moveTo(kFlySeconds, item.home + overshoot), kEaseRate),
                          engine::fadeIn(kFlySeconds), engine::rotateTo(kFlySeconds, 0)),
            engine::easeOut(engine::moveTo(kSettleSeconds, item.home), kEaseRate), engine::callFunc([raw] {
                setItemScale(*raw);
                // Enabled only on arrival, so an item cannot be tapped while it flies.
                setEnabled(*raw, true);
            })));
    }
    spinMenuButton(360);
}

void HubMenu::collapse() {
    expanded_ = false;
    slideChatUp();
    for (const Item& item : items_) {
        const engine::NodePtr node = item.node.lock();
        if (!node) {
            continue;
        }
        node->stopAllActions();
        node->setVisible(true);
        // Starts from the home even when an expansion was cut short, so the item may jump there
        // first.
        node->setPosition(item.home);
        setItemScale(*node);
        node->setOpacity(255);
        // Disabled before the flight begins; the callback repeats it and hides the item once it is
        // back.
        setEnabled(*node, false);
        engine::Node* raw = node.get();
        node->runAction(engine::sequence(
            engine::spawn(engine::easeIn(engine::moveTo(kFlySeconds, menuPosition_), kEaseRate),
                          engine::fadeOut(kFlySeconds)),
            engine::callFunc([raw] {
                setItemScale(*raw);
                setEnabled(*raw, false);
                raw->setVisible(false);
            })));
    }
    spinMenuButton(-360);
}

void HubMenu::spinMenuButton(double degrees) {
    if (const engine::NodePtr button = menuButton_.lock()) {
        // A turn of 360 ends as it began, so starting from 0 leaves the button upright.
        button->setRotation(0);
        button->runAction(engine::rotateBy(kFlySeconds, degrees));
    }
}

void HubMenu::slideChatDown() {
    if (const engine::NodePtr chat = chatBar_.lock()) {
        // Measured from the home and not from the present place, so repeated calls do not push the
        // bar further down.
        moveChat({chatHome_.x, chatHome_.y - chat->contentSize().height});
    }
}

void HubMenu::slideChatUp() {
    moveChat(chatHome_);
}

// Moves up by one height from wherever the bar is now. With home 0 and height 60, a lowered bar
// goes from -60 back to 0, but one at rest would go to 60, so it is meant for a lowered bar that
// has stopped.
void HubMenu::showChat() {
    if (const engine::NodePtr chat = chatBar_.lock()) {
        const engine::Vec2 at = chat->position();
        moveChat({at.x, at.y + chat->contentSize().height});
    }
}

void HubMenu::moveChat(engine::Vec2 to) {
    if (const engine::NodePtr chat = chatBar_.lock()) {
        // A new slide replaces the old one and starts from the bar's current place, so two moves
        // never pull at it together.
        chat->stopAllActions();
        chat->runAction(engine::easeInOut(engine::moveTo(kChatSlideSeconds, to), kEaseRate));
    }
}
