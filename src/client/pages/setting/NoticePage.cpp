/*
 * Shows the notices in a scrolling list and scatters sparkle effects over the panel while the page
 * is up. The constructor calls update, which builds one entry per notice, sizes the list from
 * their heights and then stacks them from the top. The sparkle timer is started in onEnter and
 * stopped in onCleanup. Both forms of show end in open, which plays the opening on the panel, and
 * close shrinks and fades the page before it is destroyed.
 */
#include "client/pages/setting/NoticePage.h"

#include "CH/ch_notice/NoticeBoard.h"
#include "CH/services/RuleServices.h"
#include "client/object/effect/Effect.h"
#include "client/pages/PopupAnimation.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/richtext/clsRichText.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPanel = "pnl_gonggao";
constexpr int kZOrder = 2;
constexpr int kItemZOrder = 5;
constexpr int kSparkleZOrder = 10;
constexpr int kRichTextZOrder = 2;
// The two sparkles with the largest place each may take on the panel.
constexpr struct {
    int effect;
    double maxX;
    double maxY;
} kSparkles[] = {{20009, 170, 700}, {20010, 170, 650}};

// A notice's entry; its height after the rich text has grown it.
ui::WidgetPtr buildItem(const NoticeEntry& notice) {
    ui::WidgetPtr item = createwidget(clsNoticePage::kItemLayout);
    // update leaves out a notice whose entry could not be made.
    if (!item) {
        return nullptr;
    }
    if (auto* title = getwidget<ui::ImageView>(item.get(), {"img_biaoti"})) {
        title->loadTexture(ui::TextureRef::file(notice.title));
    }
    auto* area = getwidget<ui::Widget>(item.get(), {"pnl_neirong"});
    // Without a text area the entry keeps the height its layout gave it.
    if (area == nullptr) {
        return item;
    }
    const engine::Size size = area->contentSize();
    std::shared_ptr<clsRichText> text = clsRichText::create(size);
    text->setAnchorPoint({0, 1});
    area->addChild(text, kRichTextZOrder);
    text->setContent(Value(notice.content), true);
    // The text can only be measured once its content is set. The area grows but never shrinks: for
    // an area of 100 and a text of 260, grown is 260 and an entry of 140 becomes 140 + 160 = 300;
    // a text of 40 changes nothing.
    const double grown = std::max(text->measuredHeight(), size.height);
    area->setContentSize({size.width, grown});
    item->setContentSize({item->contentSize().width, item->contentSize().height + grown - size.height});
    // The text is anchored at its top left corner, so the area's new height puts its first line at
    // the top edge.
    text->setPosition(0, grown);
    // The sizes changed after the layout was loaded, so the panel has to arrange its children
    // again.
    if (auto* panel = dynamic_cast<ui::Panel*>(item.get())) {
        panel->doLayout();
    }
    return item;
}

} // namespace

// Gives the upper end of a random range that starts at 1: 639.6 gives 639, and a side of 0.4 or 0
// gives 1, so the range is never empty.
int sparkleRange(double side) {
    return std::max(1, static_cast<int>(std::floor(side)));
}

std::shared_ptr<clsNoticePage> clsNoticePage::create() {
    return std::make_shared<clsNoticePage>();
}

clsNoticePage::clsNoticePage() : clsBasePage(kLayout) {
    if (ui::Button* ok = getwidget<ui::Button>(ui_.get(), {kPanel, "btn_queding"})) {
        setGreen(*ok);
        addButtonEvent(*ok, [this](ui::Widget&) { close(); });
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        centreInWindow(*panel, windowPopupScale());
    }
    update();
}

void clsNoticePage::onEnter() {
    // An entry bound in the constructor would have no owner to hold on to yet.
    if (sparkles_ == 0) {
        // A handle other than 0 means the timer is already there, so entering again does not add a
        // second one.
        sparkles_ = schedule([this](double) { showEffect(); }, kSparkleSeconds);
    }
}

void clsNoticePage::show() {
    if (addToRunningScene(kZOrder)) {
        open();
    }
}

void clsNoticePage::show(engine::Node& parent) {
    // A page that already has a parent is left where it is, and its opening is not played again.
    if (this->parent() != nullptr) {
        return;
    }
    // shared_from_this needs a shared owner, so the page has to be made through create or
    // make_shared.
    parent.addChild(shared_from_this(), kZOrder);
    open();
}

void clsNoticePage::open() {
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        playPopupOpening(*panel, windowPopupScale(), 0.08);
    }
}

void clsNoticePage::update() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kPanel, "slv_neirong"});
    if (list == nullptr) {
        return;
    }
    // Drops the entries of an earlier call, so update can be repeated without doubling the list.
    list->innerContainer().removeAllChildren();
    // Two passes are needed: positions are measured from the container's top, and its height is
    // known only after all entries have been built.
    std::vector<ui::WidgetPtr> items;
    double total = 0;
    for (const NoticeEntry& notice : ch_getNoticeContent()) {
        if (ui::WidgetPtr item = buildItem(notice)) {
            total += item->contentSize().height + kItemGap;
            items.push_back(std::move(item));
        }
    }
    if (list->contentSize().height < total) {
        list->setInnerContainerSize({list->innerContainerSize().width, total});
    }
    // Read back instead of taking total, because a short list leaves the container taller than its
    // entries and they should still start at the top.
    const double inner = list->innerContainerSize().height;
    double above = 0;
    for (const ui::WidgetPtr& item : items) {
        // The anchor is the lower left corner, so an entry's own height is counted before it is
        // placed. With inner 600 and heights 200 and 150, the first sits at 400 and the second at
        // 250 less one kItemGap.
        above += item->contentSize().height;
        item->setAnchorPoint({0, 0});
        item->setPosition(0, inner - above);
        list->innerContainer().addChild(item, kItemZOrder);
        above += kItemGap;
    }
}

void clsNoticePage::showEffect() {
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    if (panel == nullptr) {
        return;
    }
    const engine::Size size = panel->contentSize();
    for (const auto& sparkle : kSparkles) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(sparkle.effect);
        effect->setAnchorPoint({0.5, 0.5});
        const int x = ruleRandom(1, sparkleRange(size.width * panel->scale()));
        const int y = ruleRandom(1, sparkleRange(size.height * panel->scale()));
        // The random place is cut off at the sparkle's limits: an x of 320 becomes 170, while a y
        // of 320 stays. On a wide panel many sparkles therefore share the x of 170.
        effect->setPosition(std::min(sparkle.maxX, static_cast<double>(x)),
                            std::min(sparkle.maxY, static_cast<double>(y)));
        effect->play();
        panel->addChild(effect, kSparkleZOrder);
    }
}

void clsNoticePage::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    ui_->runAction(engine::spawn(engine::fadeOut(kCloseSeconds), engine::scaleTo(kCloseSeconds, 0.5)));
    // The wait matches the fade and the shrinking, which run side by side on the layout, and it
    // ends in the page's removal.
    runAction(engine::sequence(engine::delayTime(kCloseSeconds), engine::callFunc([this] { destroy(); })));
}

void clsNoticePage::onCleanup() {
    // The timer's callback uses this page, so it is stopped before the base class cleans up.
    unschedule(sparkles_);
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
