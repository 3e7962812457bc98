#include "client/utils/tips/ShowTips.h"

#include "client/utils/tips/MessageTips.h"
#include "client/utils/tips/TipPresenter.h"
#include "platform/host/core/Log.h"

#include <string>

namespace {

void present(TipId id, const TipEntry& entry, const std::string& text, std::function<void()> confirm,
             std::function<void()> cancel, bool gemShortage) {
    TipPresenter* presenter = tipPresenter();
    if (!presenter) {
        host::logLine("tip " + std::to_string(id) + ": " + text);
        return;
    }
    if (gemShortage) {
        // Shown the same way whatever the caller gave: recharge or cancel.
        presenter->showDialog({std::string(kTipDialogTitle),
                               text,
                               Alert::CHARGE | Alert::CANCEL,
                               [] {
                                   if (TipPresenter* p = tipPresenter()) {
                                       p->openRechargePage();
                                   }
                               },
                               {}});
        return;
    }
    if (entry.kind == TipKind::Toast) {
        presenter->showToast(text);
        return;
    }
    TipDialog dialog{std::string(kTipDialogTitle), text, 0, {}, {}};
    if (confirm && cancel) {
        dialog.buttons = Alert::OK | Alert::CANCEL;
        dialog.second = std::move(cancel);
    } else if (confirm) {
        dialog.buttons = Alert::OK;
    }
    dialog.first = std::move(confirm);
    presenter->showDialog(std::move(dialog));
}

} // namespace

void showTips(const TipRequest& tip, std::function<void()> confirm, std::function<void()> cancel) {
    const auto row = g_messageTips.find(tip.id);
    if (row == g_messageTips.end()) {
        host::logLine("showTips: tip " + std::to_string(tip.id) + " has no row");
        const TipEntry missing{std::string(kTipMissingText) + std::to_string(tip.id), TipKind::Toast};
        present(tip.id, missing, missing.text, {}, {}, false);
        return;
    }
    // A plain id goes through the formatter too, so a placeholder never shows as "%d".
    const FormattedTip formatted = formatTipText(row->second.text, tip.args);
    if (tip.withArgs && formatted.placeholders > tip.args.size()) {
        host::logLine("showTips: tip " + std::to_string(tip.id) + " has " +
                      std::to_string(formatted.placeholders) + " placeholders but " +
                      std::to_string(tip.args.size()) + " arguments");
    }
    present(tip.id, row->second, formatted.text, std::move(confirm), std::move(cancel),
            tip.id == kTipGemShortage && !tip.withArgs);
}
