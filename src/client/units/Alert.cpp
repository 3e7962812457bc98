/*
 * Builds a message box from an authored layout whose title, content, check box and button sections
 * start folded and are opened as they are filled. MessageBoxShow gives the working order: create,
 * the setters, adjustLayout, then show. setIcon reads the height that setContent produced,
 * adjustLayout reads the heights of the visible sections, and show reads autoDisappear_, which
 * setButton clears. While that flag is set, show ends by hiding the alert on its own; otherwise a
 * tap on a button does it.
 */
#include "client/units/Alert.h"

#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/richtext/clsRichText.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/host/core/Log.h"
#include "platform/ui/ImageView.h"

#include <array>
#include <utility>

// The alert that MessageBoxShow put up last. It is weak, so it does not keep a closed alert alive
// and must be locked before use.
std::weak_ptr<clsAlert> g_curAlert;

namespace {

// Folded sections keep a height of 1, as laid out they would take no room.
constexpr double kFoldedHeight = 1;
constexpr int kAddedZOrder = 10;
constexpr int kTitleImageZOrder = 5;
// Text titles are laid out in this size, not in the panel's own; the height then follows the
// markup.
constexpr engine::Size kTitleTextSize{280, 30};
constexpr double kTitleFontSize = 32;
constexpr double kContentFontSize = 24;
// Rich texts sit this far below the top of their section, and the section is twice as much
// higher than the text.
constexpr double kTextMargin = 3;
// The loot icon: its room beside the content, its place and scale in its 70 x 70 section.
constexpr double kIconMargin = 45;
// Half of the section's 70 units, which puts the icon in its middle; setIcon doubles it to get the
// section's height.
constexpr double kIconCentre = 35;
constexpr double kIconScale = 0.7;
// A content taller than this needs no extra height for the icon.
constexpr double kTallContent = 60;

// A pop alert grows to 1.1 in 0.16 s and settles at 1 in 0.08 s. One that closes by itself then
// holds for 1 s, so it is gone after 1.24 s.
constexpr double kPopStartScale = 0.5;
constexpr double kPopOvershoot = 1.1;
constexpr double kPopGrowSeconds = 0.16;
constexpr double kPopSettleSeconds = 0.08;
constexpr double kPopHoldSeconds = 1;
constexpr double kFadeInSeconds = 0.2;
// The slower fade belongs to alerts that close by themselves: 0.5 s in, 1.1 s held and 0.1 s out,
// 1.7 s in all.
constexpr double kFadeInAloneSeconds = 0.5;
constexpr double kFadeInHoldSeconds = 1.1;
constexpr double kFadeOutSeconds = 0.1;

struct TitleWord {
    std::string_view word;
    std::string_view image;
};
constexpr std::array<TitleWord, 3> kTitleWords{{
    {"提示", "res/UI/GongYong/img_tishi.png"},
    {"购买", "res/UI/GongYong/img_goumai.png"},
    {"通知", "res/UI/GongYong/img_tongzhi.png"},
}};

// The image of a title that is a colour code followed by one of the title words.
std::string_view titleImage(std::string_view markup) {
    // The code is '#' plus the eight characters given to parseColorCode, so the word starts at
    // index 9.
    constexpr std::size_t kCodeLength = 9;
    // The length is tested first, which keeps the index and the substr within the text. A title of
    // exactly nine characters can pass, but its empty word matches no entry.
    if (markup.size() < kCodeLength || markup[0] != '#' ||
        !parseColorCode(markup.substr(1, kCodeLength - 1))) {
        return {};
    }
    // The rest must equal a title word in full; a word with anything after it is drawn as text.
    const std::string_view word = markup.substr(kCodeLength);
    for (const TitleWord& title : kTitleWords) {
        if (title.word == word) {
            return title.image;
        }
    }
    return {};
}

// A rich text as high as its markup.
std::shared_ptr<clsRichText> adaptedText(std::string_view markup, engine::Size size, double fontSize) {
    auto text = clsRichText::create(size);
    text->setAdaptsHeight(true);
    text->setString(markup, fontSize);
    return text;
}

// Hangs the text from the top centre at x of its section, which becomes as high as the text
// plus the margins and `extra`.
void hangText(ui::Panel& section, const std::shared_ptr<clsRichText>& text, double x, double extra) {
    // With a text 40 high and an extra of 45, the text's top lies at 88 in a section 91 high: 3
    // free above it and 48 below.
    const double h = text->contentSize().height;
    text->setAnchorPoint({0.5, 1});
    text->setPosition(x, h + kTextMargin + extra);
    section.addChild(text);
    section.setContentSize({section.contentSize().width, h + 2 * kTextMargin + extra});
}

void putText(ui::Panel& section, std::string_view markup, engine::Size size, double fontSize, double x,
             double extra) {
    hangText(section, adaptedText(markup, size, fontSize), x, extra);
}

} // namespace

// Records the authored size before folding, because fold and open take the width from it and
// adjustLayout subtracts its height. A section that is found starts hidden. False means that the
// name is absent or is not a panel, and then the other methods must not be called. The panel is a
// plain pointer into the widget tree and lives only as long as that tree.
bool clsAlert::Section::find(engine::Node& parent, std::string_view name) {
    panel = dynamic_cast<ui::Panel*>(getWidgetByName(parent, name));
    if (panel == nullptr) {
        return false;
    }
    oldSize = panel->contentSize();
    fold();
    return true;
}

void clsAlert::Section::fold() {
    panel->setVisible(false);
    panel->setContentSize({oldSize.width, kFoldedHeight});
}

void clsAlert::Section::open(double height) {
    panel->setVisible(true);
    panel->setContentSize({oldSize.width, height});
}

// Null when the layout does not load or bind finds a required part missing; both cases share one
// log line, and callers must check.
std::shared_ptr<clsAlert> clsAlert::create() {
    ui::WidgetPtr root = createwidget(kLayout);
    auto alert = std::make_shared<clsAlert>();
    if (!root || !alert->bind(root)) {
        host::logLine(std::string("clsAlert: ") + kLayout + " lacks the alert's panels or buttons");
        return nullptr;
    }
    return alert;
}

clsAlert::clsAlert() : ui::Widget(ui::WidgetKind::Panel) {
    // The scaling in show works about this point, and the position set by MessageBoxShow refers to
    // it, so the alert grows from its middle.
    setAnchorPoint({0.5, 0.5});
}

// The four sections and three buttons are required, while "pnl_icon" may be absent. The root is
// attached only after the checks have passed.
bool clsAlert::bind(const ui::WidgetPtr& root) {
    ui_ = getwidget<ui::Panel>(root.get(), "pnl_ui");
    if (ui_ == nullptr || !title_.find(*ui_, "pnl_title") || !contentSection_.find(*ui_, "pnl_content") ||
        !btns_.find(*ui_, "pnl_btns") || !checkBox_.find(*ui_, "pnl_tips")) {
        return false;
    }
    iconSection_ = getwidget<ui::Panel>(contentSection_.panel, "pnl_icon");
    if (iconSection_ != nullptr) {
        iconSection_->setVisible(false);
    }
    leftButton_ = getwidget<ui::Button>(btns_.panel, "btn_left");
    middleButton_ = getwidget<ui::Button>(btns_.panel, "btn_middle");
    rightButton_ = getwidget<ui::Button>(btns_.panel, "btn_right");
    if (leftButton_ == nullptr || middleButton_ == nullptr || rightButton_ == nullptr) {
        return false;
    }
    // The alert's buttons work while the tutorial holds every other touch.
    for (ui::Button* button : {leftButton_, middleButton_, rightButton_}) {
        setGreen(*button);
    }
    root_ = root;
    setContentSize(root->contentSize());
    root->setPosition(root->contentSize().width / 2, root->contentSize().height / 2);
    addChild(root);
    // Taken before anything is resized, since adjustLayout reckons from the authored size. The
    // centred anchor set next keeps the frame in the middle of the root when its height changes.
    uiOldSize_ = ui_->contentSize();
    ui_->setAnchorPoint({0.5, 0.5});
    ui_->setPosition(root->contentSize().width / 2, root->contentSize().height / 2);
    return true;
}

void clsAlert::setBtnTexture(ui::Button& button, int flag) {
    // Flag 0 keeps the button's authored look, and so does a flag without a style, though that one
    // is logged.
    if (flag == 0) {
        return;
    }
    const std::optional<AlertButtonStyle> style = alertButtonStyle(flag);
    if (!style) {
        host::logLine("clsAlert: no button for the flag " + std::to_string(flag));
        return;
    }
    button.loadTextureNormal(ui::TextureRef::file(std::string(style->background)));
    // The caption is found by its tag and may be absent. It is centred after the background has
    // loaded, so the button's size at that point is the one used.
    if (auto* caption = dynamic_cast<ui::ImageView*>(button.childByTag(kCaptionTag))) {
        caption->loadTexture(ui::TextureRef::file(std::string(style->caption)));
        caption->setAnchorPoint({0.5, 0.5});
        caption->setPosition(button.contentSize().width / 2, button.contentSize().height / 2);
    }
}

// Replaces whatever title was there before, either with the image of a known title word or with
// rich text.
void clsAlert::setTitle(std::string_view markup) {
    ui::Panel& section = *title_.panel;
    section.removeAllChildren();
    if (const std::string_view image = titleImage(markup); !image.empty()) {
        auto sprite = engine::Sprite::create(image);
        sprite->setPosition(title_.oldSize.width / 2, title_.oldSize.height / 2);
        section.addChild(sprite, kTitleImageZOrder);
        title_.open(sprite->contentSize().height);
        return;
    }
    putText(section, markup, kTitleTextSize, kTitleFontSize, title_.oldSize.width / 2, 0);
    // hangText has already set the section's height, so only the visibility is left to change.
    section.setVisible(true);
}

void clsAlert::setContent(std::string_view markup, bool withIcon) {
    ui::Panel& section = *contentSection_.panel;
    // Walks a copy of the list, because removeChild changes the original. Only rich texts are
    // removed: the icon's panel is kept in the same section and has to survive a new content.
    for (const engine::NodePtr& child : std::vector<engine::NodePtr>(section.children())) {
        if (dynamic_cast<clsRichText*>(child.get()) != nullptr) {
            section.removeChild(*child);
        }
    }
    // The icon's room at the left, mirrored at the right; a short text also gets the icon's
    // height below it.
    const double margin = withIcon ? kIconMargin : 0;
    // In a section 300 wide, an icon leaves the text 210 wide and centred at 195, so it spans 90
    // to 300. A text exactly 60 high still gets the extra 45 below it; one of 61 gets none.
    const engine::Size size = contentSection_.oldSize;
    auto text = adaptedText(markup, {size.width - 2 * margin, size.height}, kContentFontSize);
    const double extra = text->contentSize().height > kTallContent ? 0 : margin;
    hangText(section, text, size.width / 2 + margin, extra);
    section.setVisible(true);
    content_ = std::string(markup);
}

// Call it after setContent, as the icon is centred in the height the content section has at that
// moment. A null icon, or a layout without the icon's panel, leaves everything as it was.
void clsAlert::setIcon(engine::NodePtr icon) {
    if (iconSection_ == nullptr || !icon) {
        return;
    }
    iconSection_->removeAllChildren();
    icon->setScale(kIconScale);
    icon->setPosition(kIconCentre, kIconCentre);
    iconSection_->addChild(std::move(icon));
    iconSection_->setVisible(true);
    // A content section 100 high puts the icon's section at y = (100 - 70) / 2 = 15.
    iconSection_->setPosition(iconSection_->position().x,
                              (contentSection_.panel->contentSize().height - 2 * kIconCentre) / 2);
}

// Must come before show, which picks its timing by autoDisappear_, and before adjustLayout, which
// needs the button section open to make room for it.
void clsAlert::setButton(ui::Button& button, int flag, AlertHandler handler) {
    autoDisappear_ = false;
    button.setVisible(true);
    setBtnTexture(button, flag);
    btns_.open(btns_.oldSize.height);
    // Held weakly, since the alert owns the button and the button its handler; a strong reference
    // would close that circle and keep the alert alive. Taking it needs an alert owned by a
    // shared_ptr, as create provides.
    std::weak_ptr<clsAlert> self = std::static_pointer_cast<clsAlert>(shared_from_this());
    addTouchEndEvent(button, [self, handler = std::move(handler)](ui::Widget&) {
        // The caller's handler runs before the alert is hidden and may bring the alert to an end
        // itself, which is why the lock is tried only afterwards.
        if (handler) {
            handler();
        }
        if (std::shared_ptr<clsAlert> alert = self.lock()) {
            alert->hide();
        }
    });
}

void clsAlert::setLeftButton(int flag, AlertHandler handler) {
    setButton(*leftButton_, flag, std::move(handler));
}

void clsAlert::setMiddleButton(int flag, AlertHandler handler) {
    setButton(*middleButton_, flag, std::move(handler));
}

void clsAlert::setRightButton(int flag, AlertHandler handler) {
    setButton(*rightButton_, flag, std::move(handler));
}

void clsAlert::adjustLayout() {
    // Top to bottom, as authored.
    const std::array<const Section*, 4> stack{&title_, &contentSection_, &checkBox_, &btns_};
    // Swaps each section's authored height for its present one and counts hidden sections as
    // nothing. A frame of 400 with authored sections of 50, 100, 40 and 60, now 36, 80, hidden and
    // 60, becomes 400 - 250 + 176 = 326.
    double height = uiOldSize_.height;
    for (const Section* section : stack) {
        height -= section->oldSize.height;
        if (section->panel->isVisible()) {
            height += section->panel->contentSize().height;
        }
    }
    // The authored gap above the title, kept in the new frame. It must be worked out before the
    // loop below moves the title.
    const double topMargin = uiOldSize_.height - (title_.panel->position().y + title_.oldSize.height);
    ui_->setContentSize({uiOldSize_.width, height});
    // Continuing with a frame of 326 and a gap of 20, the sections start at 306 and are placed at
    // 270, 190 and 130, without gaps between them.
    double top = height - topMargin;
    for (const Section* section : stack) {
        if (section->panel->isVisible()) {
            top -= section->panel->contentSize().height;
            section->panel->setPosition(section->panel->position().x, top);
        }
    }
}

void clsAlert::show(AlertShowType type) {
    // Kept for hide, which chooses the way out by it.
    showType_ = type;
    setVisible(true);
    ::setCascadeOpacityEnabled(*this, true);
    std::vector<engine::ActionPtr> steps;
    if (type == AlertShowType::Pop) {
        // Only an alert with buttons starts small and transparent. One that closes by itself keeps
        // its present scale and swells from there to 1.1 and back.
        if (!autoDisappear_) {
            setScale(kPopStartScale);
            setOpacity(0);
        }
        steps.push_back(
            engine::spawn(engine::scaleTo(kPopGrowSeconds, kPopOvershoot), engine::fadeIn(kPopGrowSeconds)));
        steps.push_back(engine::easeIn(engine::scaleTo(kPopSettleSeconds, 1), 1));
        if (autoDisappear_) {
            steps.push_back(engine::delayTime(kPopHoldSeconds));
        }
    } else {
        setOpacity(0);
        steps.push_back(engine::fadeIn(autoDisappear_ ? kFadeInAloneSeconds : kFadeInSeconds));
        if (autoDisappear_) {
            steps.push_back(engine::delayTime(kFadeInHoldSeconds));
        }
    }
    if (autoDisappear_) {
        // An action of the alert's own: it ends with the alert, so it never hides a destroyed one.
        steps.push_back(engine::callFunc([this] { hide(); }));
    }
    runAction(engine::sequence(std::move(steps)));
}

// Stops the running actions first, so that neither the entry animation nor a pending self-close
// carries on during the exit. A pop alert leaves at once, while the other kind fades out before it
// is removed.
void clsAlert::hide() {
    stopAllActions();
    if (showType_ == AlertShowType::Pop) {
        removeFromParent();
        return;
    }
    runAction(engine::sequence(engine::fadeOut(kFadeOutSeconds), engine::removeSelf()));
}

void MessageBoxShow(std::string_view title, std::string_view content, AlertShowType type, int buttons,
                    AlertHandler first, AlertHandler second, engine::NodePtr icon, engine::Node* parent) {
    if (parent == nullptr) {
        parent = engine::director().runningScene();
    }
    if (parent == nullptr) {
        host::logLine("MessageBoxShow: no running scene for the alert");
        return;
    }
    std::shared_ptr<clsAlert> alert = clsAlert::create();
    if (!alert) {
        return;
    }
    // Without a title the section stays folded and hidden, and adjustLayout gives its room away.
    if (!title.empty()) {
        alert->setTitle(title);
    }
    // The icon is tested here before the next line moves it away.
    alert->setContent(content, icon != nullptr);
    alert->setIcon(std::move(icon));
    // Two flags use the left and right buttons, one flag the middle button with the first handler.
    // With another count no button is set and neither handler is used.
    const std::vector<int> flags = alertFlagsSet(buttons);
    if (flags.size() == 2) {
        alert->setLeftButton(flags[0], std::move(first));
        alert->setRightButton(flags[1], std::move(second));
        alert->middleButton().setVisible(false);
    } else if (flags.size() == 1) {
        alert->setMiddleButton(flags[0], std::move(first));
        alert->leftButton().setVisible(false);
        alert->rightButton().setVisible(false);
    } else {
        for (ui::Button* button : {&alert->leftButton(), &alert->middleButton(), &alert->rightButton()}) {
            button->setVisible(false);
        }
    }
    alert->adjustLayout();
    alert->setVisible(false);
    parent->addChild(alert, kAddedZOrder);
    // The position is in the parent's coordinates, so the alert is centred in the window when the
    // parent lies at the window's origin.
    alert->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    alert->setLocalZOrder(clsAlert::kZOrder);
    alert->show(type);
    g_curAlert = alert;
}
