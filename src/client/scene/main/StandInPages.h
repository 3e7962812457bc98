#pragma once

// Pages that stand where the hub's feature pages will come: a dark screen naming the page, and
// a button that closes it. They are registered with the page manager under the FunctionPage
// ids and page tags the hub opens, so the hub opens them as it will open the real pages; a
// feature that brings its page drops its stand-in from the list.

#include "client/pages/BasePage.h"

#include <string>

class clsStandInPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_standInPage.json";
    static constexpr const char* kTextPath = "lbt_standIn";
    static constexpr const char* kClosePath = "btn_close";

    // A full-screen page shows the hub's widget tree again when it closes.
    clsStandInPage(int tag, std::string text, bool fullScreen);

    const std::string& text() const { return text_; }
    void show() override;

private:
    std::string text_;
    bool fullScreen_;
};

// Registers every stand-in with GetPageManager().
void registerHubStandInPages();
