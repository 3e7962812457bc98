/*
 * Lays out a folding list in which at most one title has its panel open. The constructor collects
 * the title buttons once, in index order, along with their total height. Each touch on a title
 * calls update, which places all titles afresh from the top, removes the old panel and adds a new
 * one unless the touch was a fold. open_ carries the open title's index from one touch to the
 * next.
 */
#include "client/pages/setting/HelpPage.h"

#include "client/pages/PopupAnimation.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <cstdio>

namespace {

constexpr const char* kList = "slv_bangzhuneirong";

// Pads the index to two digits: 3 gives "btn_03", 12 gives "btn_12".
std::string titleName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "btn_%02d", index);
    return name;
}

void showArrow(ui::Widget& title, bool open) {
    setWidgetVisible(&title, {"img_up"}, open);
    setWidgetVisible(&title, {"img_down"}, !open);
}

} // namespace

clsHelpPage::clsHelpPage() : clsBasePage(kLayout) {
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kList});
    if (list == nullptr) {
        return;
    }
    // The child count is only an upper bound for the index, as children may have other names; an
    // index without a button is skipped.
    const int count = static_cast<int>(list->innerContainer().children().size());
    for (int index = 1; index <= count; ++index) {
        auto* button = getwidget<ui::Button>(list, {titleName(index)});
        if (button == nullptr) {
            continue;
        }
        // The buttons stay owned by the layout, so these pointers are good only while the list
        // keeps its children.
        titles_.push_back({index, button, button->position()});
        showArrow(*button, false);
        addButtonEvent(*button, [this, index](ui::Widget&) { update(index); });
        // Three titles of height 60 add up to 3 * (60 + 5) = 195.
        listHeight_ += button->contentSize().height + kTitleGap;
    }
}

void clsHelpPage::show() {
    if (addToRunningScene(1)) {
        ::setCascadeOpacityEnabled(*ui_, true);
        playPopupOpening(*ui_, 1);
    }
}

void clsHelpPage::update(int index) {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kList});
    if (list == nullptr) {
        return;
    }
    // An empty open_ equals no index, so the first touch always opens.
    const bool folding = open_ == index;
    std::shared_ptr<ui::ImageView> panel;
    double panelHeight = 0;
    if (!folding) {
        panel = ui::ImageView::create(ui::TextureRef::file(kPanelImage));
        panelHeight = panel->contentSize().height;
    }
    const double inner = listHeight_ + panelHeight;
    list->setInnerContainerSize({list->innerContainerSize().width, inner});

    double centre = 0;
    const Title* previous = nullptr;
    const Title* opened = nullptr;
    // Runs from the top down, with y growing upwards. Three titles of height 60 and a panel of 100
    // under the first give inner = 295 and centres at 265, 265 - 160 = 105 and 45. The panel's
    // height is added only in the step after the opened title.
    for (const Title& title : titles_) {
        title.button->setPosition(title.recorded);
        showArrow(*title.button, false);
        const double height = title.button->contentSize().height;
        if (previous == nullptr) {
            centre = inner - height / 2;
        } else {
            centre -= height + (previous->index == index && !folding ? panelHeight : 0);
        }
        title.button->setPosition(title.recorded.x, centre);
        if (title.index == index) {
            opened = &title;
        }
        previous = &title;
    }

    // Removing the old panel before the new one is added keeps kPanelTag unique in the container.
    if (engine::Node* old = list->innerContainer().childByTag(kPanelTag)) {
        old->removeFromParent();
    }
    // Cleared ahead of the early return, so folding, or an index that has no title, leaves nothing
    // open.
    open_.reset();
    if (folding || opened == nullptr) {
        return;
    }
    const ui::Widget& button = *opened->button;
    // The button's lower edge, whatever its anchor. For a centre at 265 and height 60 it is 235,
    // so a panel of 100 is centred at 185 and ends at 135, the top of the next title.
    const double bottom = button.position().y - button.contentSize().height * button.anchorPoint().y;
    panel->setAnchorPoint({0.5, 0.5});
    panel->setPosition(button.position().x, bottom - panelHeight / 2);
    list->innerContainer().addChild(panel, 1, kPanelTag);
    showArrow(*opened->button, true);
    open_ = index;
}

void clsHelpPage::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // spawn runs the fade and the shrinking together; the page's own sequence below waits the same
    // time before it destroys the page.
    ui_->runAction(engine::spawn(engine::fadeOut(kCloseSeconds), engine::scaleTo(kCloseSeconds, 0.5)));
    runAction(engine::sequence(engine::delayTime(kCloseSeconds), engine::callFunc([this] { destroy(); })));
}

void clsHelpPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
