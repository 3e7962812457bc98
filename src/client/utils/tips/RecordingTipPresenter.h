#pragma once

// A presenter that keeps what it was asked to show, for tests; a dialog's buttons are
// pressed by calling its handlers.

#include "client/utils/tips/TipPresenter.h"

#include <string>
#include <vector>

class RecordingTipPresenter : public TipPresenter {
public:
    void showToast(std::string_view markup) override { toasts.emplace_back(markup); }
    void showDialog(TipDialog dialog) override { dialogs.push_back(std::move(dialog)); }
    void openRechargePage() override { ++rechargePagesOpened; }

    std::vector<std::string> toasts;
    std::vector<TipDialog> dialogs;
    int rechargePagesOpened = 0;
};
