#pragma once

// The hub's expanding menu (pnl_mainmenu): its buttons fly out of btn_menu to their homes and
// back into it; and the chat bar (pnl_liaotian), which slides down out of the menu's way while
// it is expanded and while a prize wheel is open.

#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

#include <vector>

class HubMenu {
public:
    static constexpr const char* kMenuButton = "btn_menu";
    static constexpr double kFlySeconds = 0.2;
    static constexpr double kSettleSeconds = 0.05;
    static constexpr double kOvershoot = 30;
    static constexpr double kChatSlideSeconds = 0.1;
    static constexpr double kEaseRate = 3;

    // Remembers the homes and the chat bar's place; the menu starts collapsed.
    HubMenu(ui::Widget& menuPanel, ui::Widget& chatBar);

    bool isExpanded() const { return expanded_; }
    void toggle();
    void expand();
    void collapse();

    // To its remembered place less its height, or back to that place.
    void slideChatDown();
    void slideChatUp();
    // Up by its own height from where it stands.
    void showChat();

private:
    struct Item {
        engine::NodeHandle node;
        engine::Vec2 home;
    };

    void spinMenuButton(double degrees);
    void moveChat(engine::Vec2 to);

    engine::NodeHandle menuButton_;
    engine::NodeHandle chatBar_;
    engine::Vec2 menuPosition_;
    engine::Vec2 chatHome_;
    std::vector<Item> items_;
    bool expanded_ = false;
};
