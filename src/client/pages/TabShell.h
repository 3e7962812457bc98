#pragma once

// A full-screen page with a tab bar and a content panel `pnl_xinxi`. Each tab page is made
// the first time its tab is shown, added under `pnl_xinxi` at z-order 1 with its own tag, and
// kept until the shell goes: switching only hides and shows, so a tab keeps its state across
// switches. Handlers and the tutorial reach a tab page as the running scene, the shell's tag,
// `pnl_xinxi`, the tab's tag. The partner screen is one; the cultivation, forge, shop and
// tower screens are built the same way.
//
// A shell class lists its tabs (kind, button, gate, maker) and may hook the switch: refuse to
// leave a tab, finish a tab that is left, and redraw a tab that is shown.

#include "client/pages/BasePage.h"
#include "client/utils/WidgetPath.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class clsTabShell : public clsBasePage {
public:
    static constexpr const char* kContentPath = "pnl_xinxi";
    static constexpr int kTabZOrder = 1;

    struct Tab {
        int kind = 0;
        // The tab's button, under the tab bar; empty: a tab that only code shows.
        std::string button;
        // Asked before the button switches (and shows its own tip when it refuses); empty: none.
        std::function<bool()> gate;
        std::function<std::shared_ptr<clsBasePage>()> make;
    };

    // Shows the tab of that kind: nothing when it is shown already or the shown tab may not be
    // left. Gates are the buttons' business, so callers that may pass them call this.
    void showTab(int kind);
    // The tab shown, 0 before the first.
    int currentTab() const { return current_; }
    // The tab page of that kind, nullptr until the tab has been shown.
    clsBasePage* tabPage(int kind) const;
    ui::Widget* content() const { return content_; }

protected:
    // Binds every tab's button (under tabBar) to its gate and showTab; the tab pages go under
    // the panel at contentPath.
    clsTabShell(std::string uiFile, const WidgetPath& tabBar, std::vector<Tab> tabs,
                const WidgetPath& contentPath = WidgetPath(kContentPath));

    // Hides every tab page made so far; no tab is shown afterwards.
    void hideTabs();

    // False keeps the shown tab (a tab busy with a request).
    virtual bool mayLeave(int /*kind*/) const { return true; }
    // The tab is about to be hidden for another.
    virtual void onLeave(int /*kind*/, clsBasePage& /*page*/) {}
    // The tab is being shown (made just now or earlier): redraw it and play its entry.
    virtual void onShow(int kind, clsBasePage& page) = 0;

private:
    const Tab* tab(int kind) const;

    std::vector<Tab> tabs_;
    std::map<int, std::shared_ptr<clsBasePage>> pages_;
    ui::Widget* content_ = nullptr;
    int current_ = 0;
};
