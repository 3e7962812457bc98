#pragma once

// The tooltip box: the description card an icon shows while it is held, with the name, the
// source, the description (the card grows for a long one) and the icon's place. The holder
// shows it for its icon with showFor and ends it with hide; a box whose icon is destroyed
// or leaves the running scene hides itself.

#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Panel.h"

#include <memory>
#include <optional>
#include <string>

enum MsgBoxKind { kTypeMsgItem = 1, kTypeMsgHero = 2, kTypeMsgHeroCollection = 3 };

// A configuration row or a record of the same shape. Texts are GBK, as in the tables, unless
// isNoUTF8 says they are UTF-8 already. They go into plain labels, never into markup.
struct MsgBoxRecord {
    std::optional<std::string> name;
    std::optional<std::string> describe;
    std::optional<std::string> source;
    // The picture of the row's icon.
    std::optional<std::string> icon;
    bool isNoUTF8 = false;
};

class clsMsgBox : public ui::Widget {
public:
    static constexpr const char* kLayout = "res/UI/ui_heroInfoBox.json";
    static constexpr int kZOrder = 120;
    static constexpr int kTag = 1024;
    // The box keeps this far above (or below) the icon it describes.
    static constexpr double kIconGap = 65;
    static constexpr double kRise = 150;
    static constexpr double kIconScale = 0.85;

    // nullptr when the layout is missing or lacks one of the box's widgets.
    static std::shared_ptr<clsMsgBox> create(const MsgBoxRecord& record, MsgBoxKind kind = kTypeMsgItem);
    // A new box for the record in the running scene, centred across the window above the
    // icon, or below it when there is no room above, rising into place; it hides itself once
    // the icon is gone, so the caller holds it weakly. Empty without a running scene or the layout.
    static std::weak_ptr<clsMsgBox> showFor(engine::Node& icon, const MsgBoxRecord& record,
                                            MsgBoxKind kind = kTypeMsgItem);

    clsMsgBox();

    void setContent(const MsgBoxRecord& record);
    // The record's own icon, made by the icon module, centred in the icon's place.
    void showIcon(engine::NodePtr icon);
    // Fades out rising and is removed.
    void hide();

    MsgBoxKind kind() const { return kind_; }
    ui::Widget& ui() const { return *ui_; }

private:
    struct Authored {
        engine::Size root;
        engine::Size frame;
        engine::Vec2 framePosition;
        engine::Vec2 namePosition;
        engine::Vec2 iconPosition;
        engine::Size introduce;
    };

    bool bind(const ui::WidgetPtr& root);
    void watch(engine::Node& icon);

    ui::WidgetPtr ui_;
    ui::TextLabel* name_ = nullptr;
    ui::TextLabel* introduce_ = nullptr;
    ui::TextLabel* drop_ = nullptr;
    ui::TextLabel* collection_ = nullptr;
    ui::Panel* icon_ = nullptr;
    ui::ImageView* frame_ = nullptr;
    Authored authored_;
    MsgBoxKind kind_ = kTypeMsgItem;
    engine::NodeHandle owner_;
    engine::EntryHandle watching_ = 0;
    bool hiding_ = false;
};
