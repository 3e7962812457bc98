/*
 * Builds a description card from a layout, fits it to one record and ties its life to an icon
 * node. bind keeps the layout's own sizes and positions, and setContent places everything from
 * those figures plus one growth value, so filling the card again does not add growth to growth.
 * showFor puts the card into the running scene and starts the watch on the icon. From then on
 * either the holder or the watch may call hide, whose action chain removes the card.
 */
#include "client/units/MsgBox.h"

#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Text.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Utf8.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::string_view kIndent = "    ";
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr double kShowSeconds = 0.15;
constexpr double kHideSeconds = 0.2;
constexpr double kHideEaseRate = 2;

std::string shown(const std::string& text, bool isNoUTF8) {
    return isNoUTF8 ? text : toUTF8(text);
}

// Shows the text in the label, or hides the label when there is none.
void setOrHide(ui::TextLabel& label, const std::optional<std::string>& text, bool isNoUTF8) {
    label.setVisible(text.has_value());
    if (text) {
        label.setString(shown(*text, isNoUTF8));
    }
}

} // namespace

std::shared_ptr<clsMsgBox> clsMsgBox::create(const MsgBoxRecord& record, MsgBoxKind kind) {
    ui::WidgetPtr root = createwidget(kLayout);
    auto box = std::make_shared<clsMsgBox>();
    // The test for a null root comes first because bind goes on to read the root's sizes.
    if (!root || !box->bind(root)) {
        host::logLine(std::string("clsMsgBox: ") + kLayout + " lacks the box's labels, icon panel or frame");
        return nullptr;
    }
    // The kind has to be set before setContent, which branches on it.
    box->kind_ = kind;
    box->setContent(record);
    return box;
}

clsMsgBox::clsMsgBox() : ui::Widget(ui::WidgetKind::Panel) {
    // Placed by its lower left corner: the bottom is what keeps clear of the icon.
    setAnchorPoint({0, 0});
}

bool clsMsgBox::bind(const ui::WidgetPtr& root) {
    name_ = getwidget<ui::TextLabel>(root.get(), "lbt_name");
    introduce_ = getwidget<ui::TextLabel>(root.get(), "lbt_introduce");
    drop_ = getwidget<ui::TextLabel>(root.get(), "lbt_drop");
    // This label is found under lbt_name, so its position counts from the name label and it moves
    // along with it.
    collection_ = getwidget<ui::TextLabel>(root.get(), {"lbt_name", "lbt_collection"});
    icon_ = getwidget<ui::Panel>(root.get(), "pnl_icon");
    frame_ = getwidget<ui::ImageView>(root.get(), "img_kuang");
    if (!name_ || !introduce_ || !drop_ || !collection_ || !icon_ || !frame_) {
        return false;
    }
    ui_ = root;
    // The values must stay in the order of Authored's fields: root, frame, framePosition,
    // namePosition, iconPosition, introduce.
    authored_ = {root->contentSize(), frame_->contentSize(), frame_->position(),
                 name_->position(),   icon_->position(),     introduce_->contentSize()};
    addChild(root);
    setContentSize(root->contentSize());
    return true;
}

void clsMsgBox::setContent(const MsgBoxRecord& record) {
    double growth = 0;
    introduce_->setVisible(record.describe.has_value());
    if (record.describe) {
        const std::string text = std::string(kIndent) + shown(*record.describe, record.isNoUTF8);
        introduce_->setString(text);
        // Lines of half the authored height, as many as the characters fill at this width.
        const double lines = std::ceil(static_cast<double>(ui::utf8Length(text)) * introduce_->fontSize() /
                                       authored_.introduce.width);
        const double needed = lines * (authored_.introduce.height / 2);
        // Only text beyond the authored two lines makes the card grow. With a font size of 20 and
        // an area 400 by 50, 100 characters (the indent's four included) take 5 lines of 25, so
        // 125 is needed and growth is 75.
        growth = std::max(0.0, needed - authored_.introduce.height);
        introduce_->setTextAreaSize({authored_.introduce.width, authored_.introduce.height + growth});
    }

    name_->setPosition(authored_.namePosition.x, authored_.namePosition.y + growth);
    setOrHide(*name_, record.name, record.isNoUTF8);
    if (kind_ == kTypeMsgHeroCollection) {
        // Each character is taken as one font size wide, so a name of four characters at size 20
        // puts the collection label at x = 80. The name must already be in its label, since the
        // length is read from there.
        const double characters = record.name ? static_cast<double>(ui::utf8Length(name_->string())) : 0;
        collection_->setPosition(characters * name_->fontSize(), 0);
        collection_->setVisible(true);
    } else {
        name_->setColor(kWhite);
    }
    setOrHide(*drop_, record.source, record.isNoUTF8);

    // The icon itself is the icon module's; the box keeps its place.
    icon_->setVisible(record.icon.has_value());
    icon_->setPosition(authored_.iconPosition.x, authored_.iconPosition.y + growth);

    frame_->setContentSize({authored_.frame.width, authored_.frame.height + growth});
    // For a frame anchored at its centre, moving by half the growth keeps the lower edge still
    // while the top rises by all of it.
    frame_->setPosition(authored_.framePosition.x, authored_.framePosition.y + growth / 2);
    ui_->setContentSize({authored_.root.width, authored_.root.height + growth});
    setContentSize(ui_->contentSize());
}

void clsMsgBox::showIcon(engine::NodePtr icon) {
    // The place holds one icon at a time, so an earlier one is removed first. The new icon must
    // not be null.
    icon_->removeAllChildren();
    icon->setScale(kIconScale);
    icon->setPosition(icon_->contentSize().width / 2, icon_->contentSize().height / 2);
    icon_->addChild(std::move(icon));
}

std::weak_ptr<clsMsgBox> clsMsgBox::showFor(engine::Node& icon, const MsgBoxRecord& record, MsgBoxKind kind) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        host::logLine("clsMsgBox: no running scene to show the box in");
        return {};
    }
    std::shared_ptr<clsMsgBox> box = create(record, kind);
    if (!box) {
        return {};
    }
    // An icon's position is relative to its parent, so it is converted before being compared with
    // window coordinates.
    const engine::Vec2 at =
        icon.parent() ? icon.parent()->convertToWorldSpace(icon.position()) : icon.position();
    const engine::Size size = box->contentSize();
    // With a window 640 high and a box of 300, there is room above up to y = 275: the box then
    // spans 340 to 640. An icon at 400 gets the box below, from 35 to 335.
    const bool roomAbove = at.y <= g_windowsSize.height - size.height - kIconGap;
    const double bottom = roomAbove ? at.y + kIconGap : at.y - kIconGap - size.height;
    const double left = (g_windowsSize.width - size.width) / 2;

    ::setCascadeOpacityEnabled(*box, true);
    box->setOpacity(0);
    // Starts lower by the 150 that the entry movement covers, so the box comes to rest exactly at
    // bottom.
    box->setPosition(left, bottom - kRise);
    scene->addChild(box, kZOrder, kTag);
    box->runAction(engine::spawn(engine::fadeIn(kShowSeconds), engine::moveBy(kShowSeconds, {0, kRise})));
    box->watch(icon);
    return box;
}

void clsMsgBox::watch(engine::Node& icon) {
    owner_ = icon.handle();
    // Bound to the box, so it ends with the box; the icon is only looked at through its handle.
    watching_ = schedule([this](double) {
        const engine::NodePtr owner = owner_.lock();
        if (!owner || !owner->isRunning()) {
            hide();
        }
    });
}

void clsMsgBox::hide() {
    // The holder and the watch can both ask for hiding; a second request must not restart the
    // fade.
    if (hiding_) {
        return;
    }
    hiding_ = true;
    unschedule(std::exchange(watching_, 0));
    // An entry still running would otherwise go on fading in and rising against the closing
    // actions.
    stopAllActions();
    ::setCascadeOpacityEnabled(*this, true);
    runAction(engine::sequence(
        engine::spawn(engine::easeIn(engine::fadeOut(kHideSeconds), kHideEaseRate),
                      engine::easeIn(engine::moveBy(kHideSeconds, {0, kRise}), kHideEaseRate)),
        engine::removeSelf()));
}
