#pragma once

// The reward pop-ups' frame: the card opens fading in while it grows past its resting scale and
// settles; a tap on the root (where no touchable widget covers it) closes the page: the
// backdrop clears, the card fades out while shrinking to 0.7, then the page hides and goes.

#include "client/pages/BasePage.h"
#include "client/utils/WidgetPath.h"

inline constexpr double kPopupCloseSeconds = 0.2;
inline constexpr double kPopupCloseScale = 0.7;

class clsAwardPopup : public clsBasePage {
public:
    struct Card {
        WidgetPath path;
        // The window-height scale (centred on the window), or scale 1 where the layout puts it.
        bool followsWindow = true;
    };

    // Adds the page to the running scene at its z-order under its tag and plays the opening.
    void show() override;
    // Once; later calls do nothing.
    void close();
    bool isClosing() const { return closing_; }

protected:
    clsAwardPopup(std::string layout, int tag, int zOrder, Card card);

    // Also drops the textures nothing uses any more.
    void onCleanup() override;

    engine::Node* card() const;
    // A tap on the widget closes the page too.
    void closeOnTap(ui::Widget& widget);

private:
    int tag_;
    int zOrder_;
    Card card_;
    double restScale_ = 1;
    bool closing_ = false;
};
