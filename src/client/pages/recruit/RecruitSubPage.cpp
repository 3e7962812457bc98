/*
 * Runs the gem recruit popup and its endless strip of partners. makeCells() builds the strip once,
 * and heroTypes_, bodys_, images_, heros_ and loaded_ run in parallel: one index means one cell in
 * each. The owning tab calls onTick(), showCountdown() and showHint(); hiding only switches
 * visibility, so the strip and its loaded pictures last as long as the popup.
 */
#include "client/pages/recruit/RecruitSubPage.h"

#include "CH/ch_recruit/Recruit.h"
#include "client/pages/recruit/RecruitRequest.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Panel.h"

namespace {

constexpr const char* kNameFont = "res/Fonts/cardname.fnt";
constexpr double kBodyScale = 0.8;
constexpr double kNameY = 230;
constexpr int kNameZOrder = 2;
constexpr double kOpenScale = 0.6;
constexpr double kGrowSeconds = 0.2;
constexpr double kGrowScale = 1.05;
constexpr double kSettleSeconds = 0.1;

} // namespace

clsRecruitSubPage::clsRecruitSubPage() : clsBasePage(kLayout) {
    setTag(kTagRecruitYuanbao);
    panel_ = getwidget<ui::Widget>(ui_.get(), kPanel);
    if (panel_ != nullptr) {
        // show() scales the panel, which should grow from its middle, and fades it, which has to
        // reach the children too.
        adjustAnchorPointToCenter(*panel_);
        ::setCascadeOpacityEnabled(*panel_, true);
        addButtonStyleAndEvent(panel_, "btn_one", [](ui::Widget&) { sendRecruit(GEM_ONE); });
        addButtonStyleAndEvent(panel_, "btn_ten", [](ui::Widget&) { sendRecruit(GEM_TEN); });
    }
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hide(); });
    makeCells();
}

void clsRecruitSubPage::makeCells() {
    engine::Node* strip = getwidget(panel_, "pnl_huoban");
    if (strip == nullptr) {
        return;
    }
    for (const int type : ch_getRecruitRandomHeros()) {
        const HeroRow* row = g_heroConfig.find(type);
        // Skipped before anything is stored, so the parallel lists stay in step.
        if (row == nullptr) {
            continue;
        }
        auto cell = std::make_shared<engine::Node>();
        cell->setContentSize({kCellWidth, kCellHeight});
        // The number of cells made so far gives the place, so a skipped type leaves no gap.
        cell->setPosition(kCellWidth * static_cast<double>(heros_.size()), 0);
        // Created without a picture; onTick() sets it later from images_.
        auto body = engine::Sprite::create();
        body->setPosition(kCellWidth / 2, kCellHeight / 2);
        body->setScale(kBodyScale);
        cell->addChild(body);
        auto name = createBMFFont(toUTF8(row->name), kNameFont);
        name->setPosition(kCellWidth / 2, kNameY);
        name->setColor(getHeroNameColor(row->quality));
        cell->addChild(name, kNameZOrder);
        strip->addChild(cell);
        heroTypes_.push_back(type);
        // A plain pointer: the cell owns the sprite as its child, and heros_ keeps the cell.
        bodys_.push_back(body.get());
        images_.push_back(row->imageBody);
        heros_.push_back(std::move(cell));
        loaded_.push_back(false);
    }
}

void clsRecruitSubPage::show() {
    setVisible(true);
    if (panel_ == nullptr) {
        return;
    }
    // Ends an opening still in progress, which would otherwise compete with the new one for scale
    // and opacity.
    panel_->stopAllActions();
    panel_->setOpacity(0);
    panel_->setScale(kOpenScale);
    // Grows from 0.6 to 1.05 in 0.2 s while fading in, then settles to 1 in 0.1 s.
    panel_->runAction(engine::sequence(
        engine::spawn(engine::fadeIn(kGrowSeconds), engine::scaleTo(kGrowSeconds, kGrowScale)),
        engine::scaleTo(kSettleSeconds, 1)));
}

void clsRecruitSubPage::hide() {
    setVisible(false);
}

void clsRecruitSubPage::onTick() {
    // Also guards the unsigned size() - 1 below, which would wrap to a huge number for an empty
    // strip.
    if (heros_.empty()) {
        return;
    }
    const double wrapTo = static_cast<double>(heros_.size() - 1) * kCellWidth;
    for (std::size_t i = 0; i < heros_.size(); ++i) {
        engine::Node& cell = *heros_[i];
        const double before = cell.position().x;
        // Each tick moves a cell one unit left. Were cells 100 wide and five in number, one at
        // -100 would jump to 400, the last place in the row.
        const double x = before - 1 < -kCellWidth ? wrapTo : before - 1;
        cell.setPosition(x, cell.position().y);
        // A cell's picture is loaded only as it comes near the visible part of the strip.
        if (before < kLoadBeforeX && !loaded_[i]) {
            bodys_[i]->setTexture(images_[i]);
            // Marks the cell so the texture is set once, not on every later tick.
            loaded_[i] = true;
        }
    }
}

void clsRecruitSubPage::showCountdown(const RecruitCountdown& countdown) {
    setWidgetVisible(panel_, "lba_time", !countdown.free);
    setWidgetVisible(panel_, "img_houmianfei", !countdown.free);
    setWidgetVisible(panel_, "img_wenzi_free", countdown.free);
    if (!countdown.free) {
        setNumberValue(panel_, "lba_time", countdown.text);
    }
}

void clsRecruitSubPage::showHint(const RecruitHint& hint) {
    setWidgetVisible(panel_, "img_tishi2", hint.sureNext);
    setWidgetVisible(panel_, "img_tishi1", !hint.sureNext);
    // The count is written only when its hint is the one shown.
    if (!hint.sureNext) {
        setNumberValue(panel_, WidgetPath{"img_tishi1", "lba_count"}, hint.remaining);
    }
}

void clsRecruitSubPage::onEnter() {
    clsBasePage::onEnter();
    // Laid out once the popup is in the tree; a root that is not a panel is left alone.
    if (auto* root = dynamic_cast<ui::Panel*>(ui_.get())) {
        root->doLayout();
    }
}
