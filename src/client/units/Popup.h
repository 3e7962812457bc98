#pragma once

// The toast: one coloured line on a strip as wide as the window, which rises and fades
// (FadeIn, 1.4 s) or crosses the window from the right (R2L, 1.6 s) and removes itself.
// Several may be on screen at once, each a child of the running scene with tag 1013.

#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"

#include <memory>
#include <string_view>

enum class PopupShowType { R2L = 1, FadeIn = 2 };

class clsPopup : public ui::Widget {
public:
    static constexpr const char* kLayout = "res/UI/ui_messageBox.json";
    static constexpr int kZOrder = 109;
    static constexpr int kTag = 1013;

    // nullptr when the layout is missing or lacks its label or background.
    static std::shared_ptr<clsPopup> create();

    clsPopup();

    // The last colour run's text in its colour (its alpha is not used); a text without any
    // run shows an empty black line.
    void setContent(std::string_view markup);
    // Placed and moving from here on; removes itself at the end.
    void show(PopupShowType type = PopupShowType::FadeIn);

    ui::TextLabel& label() const { return *lbt_sysMessage_; }
    ui::ImageView& background() const { return *background_; }

private:
    ui::WidgetPtr root_ui_;
    ui::TextLabel* lbt_sysMessage_ = nullptr;
    ui::ImageView* background_ = nullptr;
};

// A new toast of the markup in the running scene, 200 below the middle of the window. Logs
// and shows nothing without a running scene or the layout. Markup: a text a player or the
// server wrote must be escaped (escapeColorMarkup) before it is put in.
void popupShow(std::string_view markup, PopupShowType type = PopupShowType::FadeIn);
