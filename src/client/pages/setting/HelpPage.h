#pragma once

// The help page: a folding list of titles ("btn_01", "btn_02", ...) in one scroll view; a
// touch on a title opens its panel under it (and folds the one open before), a touch on the
// open title folds it. A touch outside the buttons closes the page.

#include "client/pages/BasePage.h"
#include "platform/engine/Geometry.h"

#include <optional>
#include <vector>

class clsHelpPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_help.json";
    static constexpr const char* kPanelImage = "res/UI/bag/img_list.png";
    static constexpr int kPanelTag = 123;
    static constexpr double kTitleGap = 5;
    static constexpr double kCloseSeconds = 0.25;

    clsHelpPage();

    // At z-order 1 in the running scene, with the opening.
    void show() override;
    using clsBasePage::update;
    // Folds title `index` (from 1) when it is the open one, else opens it.
    void update(int index);
    std::optional<int> openTitle() const { return open_; }

protected:
    void onCleanup() override;

private:
    struct Title {
        int index;
        ui::Widget* button;
        engine::Vec2 recorded;
    };

    void close();

    std::vector<Title> titles_;
    double listHeight_ = 0;
    std::optional<int> open_;
    bool closing_ = false;
};
