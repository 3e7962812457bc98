#pragma once

// Shows tips with the alert and the toast.

#include "client/utils/tips/TipPresenter.h"

#include <functional>
#include <memory>

class OverlayTipPresenter : public TipPresenter {
public:
    // The opener of the VIP page, which the pages provide; without one the charge button only
    // closes its dialog (with a log line).
    explicit OverlayTipPresenter(std::function<void()> openRechargePage = {});

    void showToast(std::string_view markup) override;
    void showDialog(TipDialog dialog) override;
    void openRechargePage() override;

private:
    std::function<void()> openRechargePage_;
};

// Installs an OverlayTipPresenter for showTips (start-up does this once) and returns the
// presenter it replaces.
std::shared_ptr<TipPresenter> installOverlayTipPresenter(std::function<void()> openRechargePage = {});
