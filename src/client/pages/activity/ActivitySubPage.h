#pragma once

// The base of the activity hall's sub-pages: a page on its own layout, kept at its authored
// size and place inside the hall's content panel, with the hooks the hall drives and the
// reward preview that the crazy-drop, weapon and pill sub-pages share (a panel `img_jiangli`,
// hidden while not shown, filled with the icons of a loot list).

#include "client/pages/BasePage.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <string>

class clsActivitySubPage : public clsBasePage {
public:
    static constexpr const char* kAwardPanel = "img_jiangli";
    static constexpr const char* kAwardButton = "btn_jiangli";
    // The preview grid: four columns of 70-unit cells.
    static constexpr int kAwardColumns = 4;
    static constexpr double kAwardCell = 70;

    explicit clsActivitySubPage(std::string uiFile);

    // The hall's tick, every 1/60 s while the hall is open, shown or hidden; without a frame
    // time when the player-record push redraws (labels and buttons only, no animation step).
    virtual void tick(std::optional<double> /*dt*/) {}

    // Opens the preview panel filled with the list's icons, or closes it when it shows.
    void awardViewShow(engine::Node* panel, const std::optional<LootList>& awards);
    // A touch anywhere on the layout closes the preview.
    void setShowAwardTouch();
    // Hides the preview at once (layouts without one: nothing).
    void setAwardHide();

protected:
    // The preview panel's scale as laid out; sub-pages with a preview record it.
    double oldScaleImg = 1;
};
