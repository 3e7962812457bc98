/*
 * Builds the gift-code dialog in its constructor and lets touches drive it from then on. The
 * constructor has addCodeBox place a clipped edit box over the input's background image, and box_
 * keeps that box so that claim can read its text later. Sending a code does not close the page.
 * close starts a fade and a delayed destroy, and closing_ makes sure that this pair starts only
 * once.
 */
#include "client/pages/setting/CDKeyPage.h"

#include "CH/ch_common/GiftCodeText.h"
#include "client/SendMsg.h"
#include "client/pages/PopupAnimation.h"
#include "client/utils/FieldClip.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <other.pb.h>

namespace {

constexpr const char* kPanel = "pnl_libao";
constexpr const char* kInputBackground = "img_shurukuangbg";
constexpr const char* kClipStencil = "res/UI/denglu/img_ditu.png";
constexpr const char* kClearBackground = "res/UI/alpha.png";
constexpr int kBoxZOrder = 5;

} // namespace

std::shared_ptr<clsCDKeyPage> clsCDKeyPage::create() {
    return std::make_shared<clsCDKeyPage>();
}

clsCDKeyPage::clsCDKeyPage() : clsBasePage(kLayout) {
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    addCodeBox();
    addButtonStyleAndEvent(ui_.get(), {kPanel, "btn_lingqu"}, [this](ui::Widget&) { claim(); });
    // An empty explanation leaves the label with the text the layout gave it.
    if (const std::string explanation = ch_getGiftInterfaceInfo(); !explanation.empty()) {
        setLabelText(ui_.get(), {kPanel, "pnl_xinxi", "lbt_shuoming"}, explanation, false);
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        centreInWindow(*panel, windowPopupScale());
    }
    setTag(kTagCDKeyExchagePage);
}

void clsCDKeyPage::addCodeBox() {
    // Without the background image there is nothing to size the box by, so box_ stays null and
    // claim has to allow for that.
    auto* background = getwidget<ui::Widget>(ui_.get(), {kPanel, kInputBackground});
    if (background == nullptr) {
        return;
    }
    box_ = ui::EditBox::create(background->contentSize(), ui::TextureRef::file(kClearBackground));
    box_->setName("edt_duihuanma");
    box_->setPlaceholder(kPlaceholder);
    box_->setReturnKey(ui::ReturnKey::Done);
    box_->setMaxLength(kMaxCodeLength);
    auto clip = createFieldClip(kClipStencil, background->contentSize());
    clip->setName("clp_duihuanma");
    // Moves from the background's anchor to its centre, in its parent's coordinates. With x 100,
    // width 200 and anchor 0, the clip lands at 100 + 0.5 * 200 = 200; with anchor 0.5 the offset
    // is 0.
    clip->setPosition(background->position() +
                      engine::Vec2{(0.5 - background->anchorPoint().x) * background->contentSize().width,
                                   (0.5 - background->anchorPoint().y) * background->contentSize().height});
    box_->setAnchorPoint({0.5, 0.5});
    box_->setPosition(0, 0);
    clip->addChild(box_, kBoxZOrder);
    // The clip becomes a sibling of the background, one z-order above it, so the text is drawn
    // over the frame image.
    background->parent()->addChild(clip, background->localZOrder() + 1);
    // A touch on the frame also opens the keyboard. The raw pointer adds no owner; box_ holds the
    // box.
    addTouchEndEvent(*background, [box = box_.get()](ui::Widget&) { box->attachWithIME(); });
}

void clsCDKeyPage::show() {
    if (!addToRunningScene(1)) {
        return;
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, windowPopupScale());
    }
}

void clsCDKeyPage::claim() {
    if (!box_ || box_->text().empty()) {
        return;
    }
    CDKeyRequest request;
    request.set_cdkey(box_->text());
    sendMsg("CDKeyRequest", request, "CDKeyResponse");
}

void clsCDKeyPage::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // An opening animation may still be running on the panel; stopping it keeps it from working
    // against the fade.
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        panel->stopAllActions();
        panel->runAction(engine::fadeOut(kCloseSeconds));
    }
    // The timer runs on the page and not on the panel, so the page is destroyed even when the
    // panel was not found.
    runAction(engine::sequence(engine::delayTime(kCloseSeconds), engine::callFunc([this] { destroy(); })));
}

void clsCDKeyPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
