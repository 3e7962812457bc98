#pragma once

// A tab page of the cultivation screen. The shell makes it with the partner it was asked for
// (or none), adds it under its `pnl_xinxi`, and on every later switch to it calls initView
// with the partner the tab's button passes.

#include "client/pages/BasePage.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/user/UserEntries.h"

#include <optional>

class clsHeroActionPage;

class clsHeroActionTab : public clsBasePage {
public:
    // Redraws the tab on that partner; nullptr shows it empty.
    virtual void initView(const OwnedHero* partner) = 0;

protected:
    using clsBasePage::clsBasePage;

    // The shell this tab is in: its third ancestor (tab, `pnl_xinxi`, the shell's layout
    // root, the shell) when that node is the cultivation screen, else nullptr.
    clsHeroActionPage* shell() const;
    // Hands a partner picked on this tab to the shell (its setData); nothing without a shell.
    void shareWithShell(const OwnedHero& partner) const;
    // Opens the bag picker of that kind with `top` first; the partner picked is redrawn on this
    // tab, from the player record's own entry, and handed to the shell. A pick that arrives after
    // the tab is gone, or names a partner no longer held, does nothing.
    void showPartnerPicker(BagOperationType pickerKind, std::optional<InstanceId> top);
};
