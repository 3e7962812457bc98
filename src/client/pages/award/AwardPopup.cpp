/*
 * Builds the pop-up's frame, puts it on the running scene, and takes it down through one closing
 * animation that ends in hideAndDestroy. The resting scale worked out in the constructor is the
 * one the opening is played with, and closing_ keeps a second tap from starting a second closing.
 */
#include "client/pages/award/AwardPopup.h"

#include "client/pages/PopupAnimation.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "platform/engine/TextureCache.h"

clsAwardPopup::clsAwardPopup(std::string layout, int tag, int zOrder, Card card)
    : clsBasePage(std::move(layout)), tag_(tag), zOrder_(zOrder), card_(std::move(card)) {
    setTag(tag_);
    if (card_.followsWindow) {
        restScale_ = windowPopupScale();
        // The parameter card hides the method of the same name, so the method is reached through
        // this; it reads card_, which is already initialised here.
        if (engine::Node* panel = this->card()) {
            centreInWindow(*panel, restScale_);
        }
    }
    closeOnTap(*ui_);
}

engine::Node* clsAwardPopup::card() const {
    return getwidget(ui_.get(), card_.path);
}

void clsAwardPopup::closeOnTap(ui::Widget& widget) {
    widget.setTouchEnabled(true);
    addTouchEndEvent(widget, [this](ui::Widget&) { close(); });
}

void clsAwardPopup::show() {
    if (!addToRunningScene(zOrder_)) {
        return;
    }
    // Opacity has to cascade before the opening starts, or the card's children would not fade in
    // with it.
    if (engine::Node* panel = card()) {
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, restScale_);
    }
}

void clsAwardPopup::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, card(), {kPopupCloseSeconds, kPopupCloseSeconds, kPopupCloseScale},
                     [this] { hideAndDestroy(); });
}

void clsAwardPopup::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
