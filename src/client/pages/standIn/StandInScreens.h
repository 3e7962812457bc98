#pragma once

// Stand-ins of the later feature screens the tutorial walks through (the combine effect, the
// competitive screen, the tower). Each loads a layout of its own that carries the names the
// tutorial looks up, holds its sub-pages under their tags, names the page that will come and
// closes by its close button. A feature that brings its screen takes its row out of
// standInScreens().

#include "client/pages/BasePage.h"
#include "client/utils/WidgetPath.h"
#include "common/logic/define/FunctionPage.h"

#include <optional>
#include <string>
#include <vector>

// A sub-page, added at once under its tag: below the widget at `parent` of the screen's
// layout, or below the page itself when `parent` is empty.
struct StandInChild {
    WidgetPath parent;
    int tag = 0;
    const char* layout = "";
    const char* text = "";
    // The page itself takes taps (through its layout root), as a tutorial target.
    bool tapTarget = false;
};

struct StandInScreen {
    // The ids that open it besides its tag.
    std::vector<FunctionPage> features;
    int tag = 0;
    const char* layout = "";
    const char* text = "";
    // The button that closes it; empty: a tap on the root closes it (a pop-up, the effect).
    WidgetPath close;
    // Hides the hub's widget tree while it is open.
    bool fullScreen = false;
    std::vector<StandInChild> children;
};

// Every stand-in screen.
const std::vector<StandInScreen>& standInScreens();
// The row of the tag; nullptr for a tag without one.
const StandInScreen* standInScreen(int tag);

class clsStandInScreen : public clsBasePage {
public:
    static constexpr const char* kTextPath = "lbt_standIn";

    explicit clsStandInScreen(const StandInScreen& screen);

    const std::string& text() const { return text_; }
    // Adds the page to the running scene (at the z-order, when given); its buttons without an
    // action take taps through the shared touch helpers all the same, so a tutorial stage
    // waiting on one goes on.
    void show(std::optional<int> zOrder);
    void show() override { show(std::nullopt); }

private:
    void close();

    std::string text_;
    bool fullScreen_;
};

// Registers the stand-ins with GetPageManager(), under their tags and ids.
void registerStandInPages();
