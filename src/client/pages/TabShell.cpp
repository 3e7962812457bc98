/*
 * Switches between tab pages that share one content panel. The constructor binds the buttons, and
 * a press that passes its gate ends in showTab, which asks the shown tab to leave, hides it, makes
 * the wanted page if needed and hands it to onShow. current_ and pages_ carry the state between
 * switches, with 0 standing for no tab, so no tab should use kind 0.
 */
#include "client/pages/TabShell.h"

#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "platform/ui/Button.h"

clsTabShell::clsTabShell(std::string uiFile, const WidgetPath& tabBar, std::vector<Tab> tabs,
                         const WidgetPath& contentPath)
    : clsBasePage(std::move(uiFile)), tabs_(std::move(tabs)) {
    content_ = getwidget<ui::Widget>(ui_.get(), contentPath);
    engine::Node* bar = getwidget(ui_.get(), tabBar);
    for (const Tab& each : tabs_) {
        if (each.button.empty()) {
            continue;
        }
        auto* button = getwidget<ui::Button>(bar, each.button);
        if (button == nullptr) {
            continue;
        }
        // Kind and gate are copied into the handler, so it does not depend on the loop variable.
        addButtonEvent(*button, [this, kind = each.kind, gate = each.gate](ui::Widget&) {
            if (!gate || gate()) {
                showTab(kind);
            }
        });
    }
}

const clsTabShell::Tab* clsTabShell::tab(int kind) const {
    for (const Tab& each : tabs_) {
        if (each.kind == kind) {
            return &each;
        }
    }
    return nullptr;
}

clsBasePage* clsTabShell::tabPage(int kind) const {
    const auto found = pages_.find(kind);
    // Uses find, as indexing would leave an empty entry that hideTabs would then dereference.
    return found == pages_.end() ? nullptr : found->second.get();
}

void clsTabShell::hideTabs() {
    for (const auto& [made, page] : pages_) {
        page->setVisible(false);
    }
    current_ = 0;
}

void clsTabShell::showTab(int kind) {
    const Tab* wanted = tab(kind);
    if (wanted == nullptr || kind == current_ || content_ == nullptr) {
        return;
    }
    if (clsBasePage* shown = tabPage(current_)) {
        // Asked before anything changes, so a refusal leaves the shown tab untouched.
        if (!mayLeave(current_)) {
            return;
        }
        onLeave(current_, *shown);
    }
    hideTabs();
    std::shared_ptr<clsBasePage>& page = pages_[kind];
    if (!page) {
        page = wanted->make();
        if (!page) {
            // Its maker made nothing (and said why): no tab shows.
            pages_.erase(kind);
            return;
        }
        content_->addChild(page, kTabZOrder, page->tag());
    }
    current_ = kind;
    // current_ is already the new kind when the hook runs. A page kept from earlier is still
    // invisible after hideTabs, so onShow has to make it visible.
    onShow(kind, *page);
}
