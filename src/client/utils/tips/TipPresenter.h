#pragma once

// Where shown tips go: the alert dialog and the toast implement this and install it once.
// Without a presenter a tip is written to the log, so nothing is lost.

#include "client/units/alertFlags/AlertFlags.h"
#include "client/utils/richtext/ColorMarkup.h"

#include <functional>
#include <memory>
#include <string_view>

// A notice dialog, shown with the pop-in; `buttons` holds Alert flags. Two flags: the lower one's button on
// the left runs `first`, the higher one's on the right `second`; one flag: a middle button running `first`;
// none: no buttons, and the dialog hides itself.
struct TipDialog {
    ColorMarkup title;
    ColorMarkup content;
    int buttons = 0;
    std::function<void()> first;
    std::function<void()> second;
};

class TipPresenter {
public:
    virtual ~TipPresenter() = default;
    // The rising toast of one markup line.
    virtual void showToast(std::string_view markup) = 0;
    virtual void showDialog(TipDialog dialog) = 0;
    // The VIP page, which the gem-shortage dialog's charge button opens.
    virtual void openRechargePage() = 0;
};

// Installs the presenter and returns the previous one (nullptr: none).
std::shared_ptr<TipPresenter> setTipPresenter(std::shared_ptr<TipPresenter> presenter);
TipPresenter* tipPresenter();
