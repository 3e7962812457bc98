#pragma once

// clsIcon: the square picture of a partner, piece, treasure, item or currency, 100 px wide,
// inside a frame whose image tells the quality, with its optional decorations (glow, job badge,
// fragment mark, count, running border lights) and one touch behaviour. Its parts are centred
// on the widget's origin; each is made on first use and reused afterwards.

#include "client/units/MsgBox.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/icon/IconRow.h"
#include "client/utils/richtext/clsRichText.h"
#include "platform/engine/Armature.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The last count given: a number, or the markup of a rich count.
using IconCount = std::variant<double, std::string>;

class clsIcon : public ui::Widget {
public:
    static constexpr double kPictureWidth = 100;
    static constexpr double kFrameScale = 1.15;
    // How long the finger is held before the tooltip shows.
    static constexpr double kHoldSeconds = 0.2;
    static constexpr const char* kPurpleFrame = "res/UI/zhenrong/img_zikuang.png";
    static constexpr const char* kFragmentMark = "res/Icons/item/img_suipian.png";
    static constexpr const char* kGlowArmature = "ani_jiemianeffect_waifaguang_zise";
    static constexpr engine::Color3 kGrey{88, 88, 88};

    static std::shared_ptr<clsIcon> create();

    clsIcon();

    // The picture: a button of the image, scaled to 100 px wide (the height by the same factor).
    void setIcon(std::string_view path);
    // True enables the picture's touches, false disables them.
    void setIconNoTouch(bool touchEnabled);
    // The quality frame of the row's tier (IconRow.h).
    void setCircle(const IconRow& row);
    void setCircleCustom(std::string_view framePath = kPurpleFrame);
    void setFragmentIcon();
    // The job's badge at the picture's lower left corner; nothing for no job.
    void setJobIcon(std::optional<int> job);
    // The glow armature, once.
    void setEffect();
    // Holding the finger 0.2 s shows the tooltip box of the row; releasing hides it.
    void setMsgBoxTouch(const IconRow& row, MsgBoxKind kind = kTypeMsgItem);
    // A tap opens the partner card of the row's id (with the player's first partner of that id
    // when the hero-info flag is set).
    void setHeroTouch(const HeroRow& row);
    void isHeroInfo(bool flag = false) { heroInfo_ = flag; }
    // A tap opens the equipment card (or the treasure card) of the target.
    void setEquipTouch(EquipCardTarget target, EquipShowType mode = kShowTypeEquip);
    // A tap calls the function with the picture.
    void setIconCallback(std::function<void(ui::Widget& picture)> callback);
    void setInfoZorder(int zOrder) { infoZOrder_ = zOrder; }
    // The markup as a rich count; the size defaults to the picture's unscaled size.
    void setRichCount(std::string_view markup, std::optional<engine::Size> size = std::nullopt);
    // The count in the digit atlas; from 100000 on as whole ten-thousands and the mark ":;".
    void setNormalCount(std::optional<double> count);
    // Tints the picture, frame, job badge and fragment mark there are; white restores them.
    void setIconColor(engine::Color3 color = kGrey);
    // Two lights circling the frame half a lap apart, once.
    void setRunSprite();
    // Hides the job badge, the fragment mark and the count, for a reused icon that shows
    // another row.
    void clearRowMarks();
    // The player's count of the item: its last entry in itemsArray, 0 for none.
    static int getItemCount(int itemId);

    const IconCount& count() const { return count_; }
    int infoZOrder() const { return infoZOrder_; }
    bool heroInfo() const { return heroInfo_; }
    // The picture's size before its scaling; (0, 0) without a picture.
    engine::Size pictureSize() const;

    ui::Button* picture() const { return picture_.get(); }
    ui::ImageView* frame() const { return frame_.get(); }
    ui::ImageView* jobBadge() const { return job_.get(); }
    ui::ImageView* fragmentMark() const { return fragment_.get(); }
    ui::AtlasLabel* normalCount() const { return normalCount_.get(); }
    clsRichText* richCount() const { return richCount_.get(); }
    engine::Armature* glow() const { return glow_.get(); }
    std::size_t runSprites() const { return runSprites_.size(); }

private:
    void holdBegan();
    void holdEnded();

    std::shared_ptr<ui::Button> picture_;
    std::shared_ptr<ui::ImageView> frame_;
    std::shared_ptr<ui::ImageView> job_;
    std::shared_ptr<ui::ImageView> fragment_;
    std::shared_ptr<ui::AtlasLabel> normalCount_;
    std::shared_ptr<clsRichText> richCount_;
    engine::ArmaturePtr glow_;
    std::vector<engine::NodePtr> runSprites_;
    IconCount count_ = 0.0;
    int infoZOrder_ = 15;
    bool heroInfo_ = false;
    MsgBoxRecord tooltip_;
    // The row the box's own icon is made of.
    IconRow tooltipRow_;
    MsgBoxKind tooltipKind_ = kTypeMsgItem;
    engine::EntryHandle hold_ = 0;
};
