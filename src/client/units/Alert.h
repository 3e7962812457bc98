#pragma once

// The alert dialog: a title, a content text and up to two buttons over a panel that takes
// every touch meant for what lies below. Titles and contents are colour markup; a text that
// a player or the server wrote must be escaped (escapeColorMarkup) before it is put in.

#include "client/units/alertFlags/AlertFlags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class AlertShowType { Pop = 1, FadeIn = 2 };

using AlertHandler = std::function<void()>;

class clsAlert : public ui::Widget {
public:
    static constexpr const char* kLayout = "res/UI/ui_alert.json";
    static constexpr int kZOrder = 111;
    // A button's caption image is its child with this tag.
    static constexpr int kCaptionTag = 123;

    // nullptr when the layout is missing or lacks a section (the loader logs why).
    static std::shared_ptr<clsAlert> create();

    clsAlert();

    // The flag's background on the button and its caption on the caption image; 0 changes nothing.
    void setBtnTexture(ui::Button& button, int flag);
    // A colour code followed by one of the title words shows that word's image; anything
    // else is drawn as rich text.
    void setTitle(std::string_view markup);
    // With an icon the text keeps clear of the icon at the content's left.
    void setContent(std::string_view markup, bool withIcon = false);
    // The loot icon (the icon module makes it: alertLootIcon) at the content's left.
    void setIcon(engine::NodePtr icon);
    // Shows the button with the flag's look; a tap runs the handler (when given), then hides
    // the alert.
    void setLeftButton(int flag, AlertHandler handler);
    void setMiddleButton(int flag, AlertHandler handler);
    void setRightButton(int flag, AlertHandler handler);
    // Stacks the shown sections from the top and fits the panel around them.
    void adjustLayout();
    // Without buttons the alert hides itself after its entry.
    void show(AlertShowType type = AlertShowType::Pop);
    void hide();

    // The content last set (what the response waiter compares with tip 1022).
    const std::string& content() const { return content_; }
    bool autoDisappear() const { return autoDisappear_; }
    ui::Panel& panel() const { return *ui_; }
    ui::Button& leftButton() const { return *leftButton_; }
    ui::Button& middleButton() const { return *middleButton_; }
    ui::Button& rightButton() const { return *rightButton_; }

private:
    struct Section {
        ui::Panel* panel = nullptr;
        engine::Size oldSize;

        bool find(engine::Node& parent, std::string_view name);
        void fold();
        void open(double height);
    };

    bool bind(const ui::WidgetPtr& root);
    void setButton(ui::Button& button, int flag, AlertHandler handler);

    ui::WidgetPtr root_;
    ui::Panel* ui_ = nullptr;
    engine::Size uiOldSize_;
    Section title_;
    Section contentSection_;
    Section btns_;
    Section checkBox_;
    ui::Panel* iconSection_ = nullptr;
    ui::Button* leftButton_ = nullptr;
    ui::Button* middleButton_ = nullptr;
    ui::Button* rightButton_ = nullptr;
    bool autoDisappear_ = true;
    AlertShowType showType_ = AlertShowType::Pop;
    std::string content_;
};

// The alert last shown by MessageBoxShow; it expires when that alert is gone.
extern std::weak_ptr<clsAlert> g_curAlert;

// Builds the alert and shows it at the window centre, at z-order 111 of the parent (the
// running scene when none is given), with the icon beside the content when one is given. Two button flags:
// the lower one's button on the left runs `first`, the higher one's on the right `second`; one flag: the
// middle button runs `first`; none or more than two: no buttons, and the alert hides itself. Logs and shows
// nothing without a parent or without the layout.
void MessageBoxShow(std::string_view title, std::string_view content, AlertShowType type = AlertShowType::Pop,
                    int buttons = 0, AlertHandler first = {}, AlertHandler second = {},
                    engine::NodePtr icon = {}, engine::Node* parent = nullptr);
