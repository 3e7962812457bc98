/*
 * Looks up a tip, fills its placeholders and hands it to the presenter as a toast or a dialog. The
 * listener hears the request first, then the row's kind picks the form, except for the plain
 * gem-shortage tip, which has its own dialog. Without a presenter the text goes to the log and no
 * handler runs.
 */
#include "client/utils/tips/ShowTips.h"

#include "client/units/alertFlags/AlertFlags.h"
#include "client/utils/tips/MessageTips.h"
#include "client/utils/tips/TipPresenter.h"
#include "platform/host/core/Log.h"

#include <string>
#include <utility>

namespace {

TipListener& listener() {
    static TipListener current;
    return current;
}

// Without a presenter the tip goes to the log, so nothing is lost.
void presentToast(TipId id, const std::string& text) {
    if (TipPresenter* presenter = tipPresenter()) {
        presenter->showToast(text);
    } else {
        host::logLine("tip " + std::to_string(id) + ": " + text);
    }
}

void presentDialog(TipId id, TipDialog dialog) {
    if (TipPresenter* presenter = tipPresenter()) {
        presenter->showDialog(std::move(dialog));
    } else {
        host::logLine("tip " + std::to_string(id) + ": " + dialog.content);
    }
}

// Shown the same way whatever the caller gave: recharge or cancel.
TipDialog gemShortageDialog(std::string text) {
    return {std::string(kTipDialogTitle),
            std::move(text),
            Alert::CHARGE | Alert::CANCEL,
            [] {
                // The presenter is looked up when the button is pressed, so one installed after
                // the dialog was built is the one that is asked.
                if (TipPresenter* presenter = tipPresenter()) {
                    presenter->openRechargePage();
                }
            },
            {}};
}

TipDialog noticeDialog(std::string text, std::function<void()> confirm, std::function<void()> cancel) {
    TipDialog dialog{std::string(kTipDialogTitle), std::move(text), 0, {}, {}};
    // A cancel handler without a confirm handler is dropped, and the dialog then has no buttons.
    if (confirm && cancel) {
        dialog.buttons = Alert::OK | Alert::CANCEL;
        dialog.second = std::move(cancel);
    } else if (confirm) {
        dialog.buttons = Alert::OK;
    }
    // Moved only after the tests above, which need to see whether confirm is set.
    dialog.first = std::move(confirm);
    return dialog;
}

} // namespace

TipListener setTipListener(TipListener next) {
    return std::exchange(listener(), std::move(next));
}

void showTips(const TipRequest& tip, TipHandler confirm, TipHandler cancel) {
    // Runs before the lookup, so the listener also hears ids that have no row.
    if (const TipListener& hear = listener()) {
        hear(tip, confirm, cancel);
    }
    const auto row = g_messageTips.find(tip.id);
    if (row == g_messageTips.end()) {
        host::logLine("showTips: tip " + std::to_string(tip.id) + " has no row");
        presentToast(tip.id, std::string(kTipMissingText) + std::to_string(tip.id));
        return;
    }
    // A plain id goes through the formatter too, so a placeholder never shows as "%d".
    FormattedTip formatted = formatTipText(row->second.text, tip.args);
    // Only a caller that gave arguments gets this log line: two placeholders with the one argument
    // 6 are logged, and the second shows nothing. The tip is still shown.
    if (tip.withArgs && formatted.placeholders > tip.args.size()) {
        host::logLine("showTips: tip " + std::to_string(tip.id) + " has " +
                      std::to_string(formatted.placeholders) + " placeholders but " +
                      std::to_string(tip.args.size()) + " arguments");
    }
    // Tested before the row's kind, so the kind does not matter here and the caller's handlers are
    // left unused. The same id with arguments follows its row.
    if (tip.id == kTipGemShortage && !tip.withArgs) {
        presentDialog(tip.id, gemShortageDialog(std::move(formatted.text)));
    } else if (row->second.kind == TipKind::Toast) {
        presentToast(tip.id, formatted.text);
    } else {
        presentDialog(tip.id, noticeDialog(std::move(formatted.text), std::move(confirm), std::move(cancel)));
    }
}
