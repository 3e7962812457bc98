/*
 * Forwards toasts to popupShow and dialogs to MessageBoxShow, and keeps the callback that opens
 * the recharge page.
 */
#include "client/units/OverlayTipPresenter.h"

#include "client/units/Alert.h"
#include "client/units/Popup.h"
#include "platform/host/core/Log.h"

#include <utility>

OverlayTipPresenter::OverlayTipPresenter(std::function<void()> openRechargePage)
    : openRechargePage_(std::move(openRechargePage)) {}

void OverlayTipPresenter::showToast(std::string_view markup) {
    popupShow(markup);
}

void OverlayTipPresenter::showDialog(TipDialog dialog) {
    // The dialog is this method's own copy, so its handlers can be moved on while the title and
    // content are only read.
    MessageBoxShow(dialog.title, dialog.content, AlertShowType::Pop, dialog.buttons, std::move(dialog.first),
                   std::move(dialog.second));
}

void OverlayTipPresenter::openRechargePage() {
    if (openRechargePage_) {
        openRechargePage_();
    } else {
        host::logLine("tips: no VIP page to open");
    }
}

std::shared_ptr<TipPresenter> installOverlayTipPresenter(std::function<void()> openRechargePage) {
    return setTipPresenter(std::make_shared<OverlayTipPresenter>(std::move(openRechargePage)));
}
