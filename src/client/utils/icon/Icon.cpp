/*
 * Builds an icon from child parts stacked by z-order and gives its picture a touch handler.
 * setIcon() has to come first: the picture is the part that takes touches, so the touch setters do
 * nothing without it, and the job badge and rich count are placed by its size. Tap handlers read
 * the openers, the hero-info flag and the z-order when the tap happens, so these may still change
 * after the handler is set. The tooltip runs through hold_, the handle of a timer that starts on
 * touch and is cancelled on release.
 */
#include "client/utils/icon/Icon.h"

#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Console.h"
#include "client/utils/LargeNumber.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/IconRunSprite.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <array>

namespace {

// The glow lies under the picture, the frame, marks and counts above it, and the border lights on
// top.
constexpr int kGlowZ = 1;
constexpr int kPictureZ = 2;
constexpr int kFrameZ = 3;
constexpr int kJobZ = 3;
constexpr int kFragmentZ = 5;
constexpr int kRichCountZ = 5;
constexpr int kNormalCountZ = 6;
constexpr int kRunSpriteZ = 10;

// The frames by tier, under res/UI/zhenrong/; any other tier shows the white one.
constexpr std::array<const char*, 6> kTierFrames = {
    "res/UI/zhenrong/img_baikuang.png", "res/UI/zhenrong/img_lvkuang.png",
    "res/UI/zhenrong/img_lankuang.png", "res/UI/zhenrong/img_zikuang.png",
    "res/UI/zhenrong/img_zikuang.png",  "res/UI/zhenrong/img_shenkuang.png",
};

constexpr const char* kCountAtlas = "res/UI/shuzi/lba_jinqian2.png";
constexpr double kCountCellWidth = 14;
constexpr double kCountCellHeight = 21;
constexpr double kCountScale = 1.2;
constexpr engine::Vec2 kCountCorner{45, -48};

constexpr double kRichCountHeight = 25;
constexpr double kFirstRichFontSize = 25;
constexpr double kLaterRichFontSize = 20;

constexpr double kRunSquare = 100;

// Parts exist only once their setter has run, so a missing one is skipped.
template <class Part>
void tint(const std::shared_ptr<Part>& part, engine::Color3 color) {
    if (part) {
        part->setColor(color);
    }
}

template <class Part>
void hidePart(const std::shared_ptr<Part>& part) {
    if (part) {
        part->setVisible(false);
    }
}

void logNoOpener(const char* card) {
    echoInfo(std::string(card) + " has no page maker: nothing is shown");
}

} // namespace

std::shared_ptr<clsIcon> clsIcon::create() {
    return std::make_shared<clsIcon>();
}

clsIcon::clsIcon() : ui::Widget(ui::WidgetKind::Panel) {
    setName("Icon");
    setAnchorPoint({0, 0});
}

engine::Size clsIcon::pictureSize() const {
    return picture_ ? picture_->contentSize() : engine::Size{};
}

void clsIcon::setIcon(std::string_view path) {
    if (!picture_) {
        picture_ = ui::Button::create();
        addChild(picture_, kPictureZ);
    }
    const ui::TextureRef image = ui::TextureRef::file(std::string(path));
    picture_->loadTextures(image, image, {});
    // The size read here is the image's own, before scaling. An image of 80 by 120 gets the factor
    // 1.25 and shows as 100 by 150, while the icon's content size stays 80 by 120.
    const engine::Size size = picture_->contentSize();
    // An empty path gives no image and no size to scale by.
    picture_->setScale(size.width > 0 ? kPictureWidth / size.width : 1);
    setContentSize(size);
}

void clsIcon::setIconNoTouch(bool touchEnabled) {
    if (picture_) {
        picture_->setTouchEnabled(touchEnabled);
    }
}

void clsIcon::setCircle(const IconRow& row) {
    // The tier is used directly as an index, so both ends are checked: 5 takes the last entry,
    // while -1 and 6 fall back to entry 0.
    const int tier = iconTier(row);
    setCircleCustom(tier >= 0 && tier < static_cast<int>(kTierFrames.size()) ? kTierFrames[tier]
                                                                             : kTierFrames[0]);
}

void clsIcon::setCircleCustom(std::string_view framePath) {
    if (!frame_) {
        frame_ = ui::ImageView::create();
        frame_->setScale(kFrameScale);
        addChild(frame_, kFrameZ);
    }
    frame_->loadTexture(ui::TextureRef::file(std::string(framePath)));
}

void clsIcon::setFragmentIcon() {
    if (!fragment_) {
        fragment_ = ui::ImageView::create(ui::TextureRef::file(kFragmentMark));
        addChild(fragment_, kFragmentZ);
    }
    // Needed for a reused icon, whose mark clearRowMarks() may have hidden.
    fragment_->setVisible(true);
}

void clsIcon::setJobIcon(std::optional<int> job) {
    // Jobs count from 1, so job 1 reads entry 0 of the table. A missing or unknown job leaves an
    // earlier badge as it is, which is why a reused icon goes through clearRowMarks() first.
    if (!job || *job < 1 || *job > static_cast<int>(VAR_JOB_ICON_NAME.size())) {
        return;
    }
    if (!job_) {
        job_ = ui::ImageView::create();
        addChild(job_, kJobZ);
    }
    job_->loadTexture(ui::TextureRef::file(std::string(VAR_JOB_ICON_NAME[*job - 1][0])));
    job_->setVisible(true);
    // Both sizes are unscaled. A picture of 100 by 100 and a badge of 30 by 32 give -50 + 20 on
    // both axes, so the badge is placed at (-30, -30).
    const engine::Size picture = pictureSize();
    const engine::Size badge = job_->contentSize();
    // The picture's lower left corner.
    job_->setPosition(-picture.width / 2 + badge.width / 1.5, -picture.height / 2 + badge.height / 1.6);
}

void clsIcon::setEffect() {
    if (glow_) {
        return;
    }
    glow_ = addArmature(kGlowArmature);
    glow_->playByIndex(0);
    addChild(glow_, kGlowZ);
}

void clsIcon::setRichCount(std::string_view markup, std::optional<engine::Size> size) {
    const engine::Size area = size.value_or(pictureSize());
    // Must be read before the label is made below, because it also picks the font size: 25 for the
    // first text, 20 for later ones.
    const bool first = !richCount_;
    if (first) {
        richCount_ = clsRichText::create({2 * area.width, kRichCountHeight});
        richCount_->setAnchorPoint({1, 0});
        addChild(richCount_, kRichCountZ);
    }
    // An area of 100 by 100 puts the label's lower right corner at (50, -50), and its 200 px width
    // lets long markup run out to the left.
    richCount_->setPosition(area.width / 2, -area.height / 2);
    richCount_->setString(markup, first ? kFirstRichFontSize : kLaterRichFontSize);
    // Replaces a number kept by setNormalCount(). The two counts are separate labels, and setting
    // one does not hide the other.
    count_ = std::string(markup);
}

void clsIcon::setNormalCount(std::optional<double> count) {
    // No count leaves the old label and value untouched, whereas 0 is a real count and is shown.
    if (!count) {
        return;
    }
    count_ = *count;
    if (!normalCount_) {
        // The atlas begins at '/', so the digits follow from its second cell and ':' and ';',
        // which form the ten-thousands mark, come right after '9'.
        normalCount_ = ui::AtlasLabel::create("", kCountAtlas, kCountCellWidth, kCountCellHeight, '/');
        normalCount_->setScale(kCountScale);
        normalCount_->setAnchorPoint({1, 0});
        normalCount_->setPosition(kCountCorner.x, kCountCorner.y);
        addChild(normalCount_, kNormalCountZ);
    }
    normalCount_->setString(largeNumberText(*count, kTenThousandsFromAHundredThousand));
    normalCount_->setVisible(true);
}

void clsIcon::setIconColor(engine::Color3 color) {
    // Parts made after this call keep their own colour, so tint last. The counts, glow and border
    // lights are not tinted.
    tint(picture_, color);
    tint(frame_, color);
    tint(job_, color);
    tint(fragment_, color);
}

void clsIcon::setRunSprite() {
    // The list doubles as the mark that the lights are already running.
    if (!runSprites_.empty()) {
        return;
    }
    // With a square of 100 the lights are placed at the opposite corners (-50, -50) and (50, 50).
    const double half = kRunSquare / 2;
    auto ahead = getIconRunSprite(0, kRunSquare, kRunSquare);
    ahead->setPosition(-half, -half);
    auto behind = getIconRunSprite(0, kRunSquare, kRunSquare, true);
    behind->setPosition(half, half);
    for (const auto& light : {ahead, behind}) {
        addChild(light, kRunSpriteZ);
        runSprites_.push_back(light);
    }
}

void clsIcon::clearRowMarks() {
    // The parts are hidden, not removed; their setters show them again.
    hidePart(job_);
    hidePart(fragment_);
    hidePart(normalCount_);
}

int clsIcon::getItemCount(int itemId) {
    int count = 0;
    for (const OwnedItem* item : g_User.itemsArray) {
        if (item->type == itemId) {
            // A later entry overwrites an earlier one: entries of 3 and then 5 give 5, not 8.
            count = item->count;
        }
    }
    return count;
}

void clsIcon::setHeroTouch(const HeroRow& row) {
    if (!picture_) {
        return;
    }
    // The handler keeps the id alone, so the row need not outlive this call.
    const int heroId = row.id;
    addTouchEndEvent(*picture_, [this, heroId](ui::Widget&) {
        const IconCardOpeners& openers = iconCardOpeners();
        if (!openers.heroInfo) {
            logNoOpener("clsHeroInfoPage");
            return;
        }
        // The player's partner of the type, when asked for, as a view of it; else a preview.
        HeroInfoArgs args{.type = heroId};
        // Without the flag, or when the player has no such partner, the record stays empty and
        // only the type is passed.
        if (const OwnedHero* owned = heroInfo_ ? g_User.getHeroInfo(heroId) : nullptr) {
            args.record = *owned;
        }
        openers.heroInfo(std::move(args), infoZOrder_);
    });
}

void clsIcon::setEquipTouch(EquipCardTarget target, EquipShowType mode) {
    if (!picture_) {
        return;
    }
    // The target moves into the handler, so an owned piece in it is a copy from the time of this
    // call.
    addTouchEndEvent(*picture_, [this, target = std::move(target), mode](ui::Widget&) {
        const IconCardOpeners& openers = iconCardOpeners();
        if (!openers.equipInfo) {
            logNoOpener("clsEquipInfoPage");
            return;
        }
        openers.equipInfo(target, mode, infoZOrder_);
    });
}

void clsIcon::setIconCallback(std::function<void(ui::Widget& picture)> callback) {
    // Without a picture the callback is dropped, not kept for later.
    if (picture_) {
        addTouchEndEvent(*picture_, std::move(callback));
    }
}

void clsIcon::setMsgBoxTouch(const IconRow& row, MsgBoxKind kind) {
    if (!picture_) {
        return;
    }
    // Kept as members because the box is built only when the timer fires, long after this call has
    // returned.
    tooltip_ = msgBoxRecordOf(row);
    tooltipRow_ = row;
    tooltipKind_ = kind;
    picture_->addTouchEventListener([this](ui::Widget&, engine::TouchPhase phase) {
        switch (phase) {
        case engine::TouchPhase::Began:
            holdBegan();
            break;
        // A cancelled touch counts as a release; otherwise the box would stay open. Moving the
        // finger changes nothing.
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            holdEnded();
            break;
        case engine::TouchPhase::Moved:
            break;
        }
    });
}

void clsIcon::holdBegan() {
    // Cancels a timer still running, so at most one is pending. A handle of 0 means none.
    unschedule(std::exchange(hold_, 0));
    // Bound to the icon: an icon destroyed while the finger is down shows no box.
    hold_ = scheduleOnce(
        [this] {
            // Cleared first because the timer has now fired, so a later release does not cancel a
            // spent handle.
            hold_ = 0;
            // The box is held weakly and may be gone already. Its own icon is of the normal kind,
            // which takes no touches and so opens no further box.
            const std::shared_ptr<clsMsgBox> box = clsMsgBox::showFor(*this, tooltip_, tooltipKind_).lock();
            if (box && tooltip_.icon) {
                box->showIcon(clsIconManager::create(kIconTypeNormal, tooltipRow_));
            }
        },
        kHoldSeconds);
}

void clsIcon::holdEnded() {
    // A release within 0.2 s stops the timer and no box appears. After that the box is already in
    // the scene and is found by its tag below.
    unschedule(std::exchange(hold_, 0));
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    // The cast also covers a scene with no such child, as a null pointer casts to null.
    if (auto* box = dynamic_cast<clsMsgBox*>(scene->childByTag(clsMsgBox::kTag))) {
        box->hide();
    }
}
