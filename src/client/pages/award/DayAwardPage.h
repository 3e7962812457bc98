#pragma once

// A pop-up of daily rewards (the sign-in and festival pages): a list of day rows, each with its
// awards, its day number, the claimed stamp on the days claimed, and the running lights on the
// day that is next to claim (or was claimed today), whose claim button pulses. The title frame
// offers a partner's preview.

#include "client/pages/award/AwardPopup.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class ScrollView;
}

class clsDayAwardPage : public clsAwardPopup {
public:
    static constexpr const char* kRowLayout = "res/UI/ui_list_loginReward.json";
    static constexpr const char* kCard = "pnl_root";
    static constexpr const char* kFrame = "img_waikuang";
    static constexpr const char* kList = "slv_day";
    static constexpr int kZOrder = 3;
    static constexpr double kRunLightSecondsPerSide = 0.8;
    static constexpr int kRunLightZOrder = 10;

    // Redraws the list and pops the rewards of the day the record now counts.
    void update() override;

protected:
    // previewHero: the partner the title frame previews.
    clsDayAwardPage(std::string layout, int tag, int previewHero);

    // The claimed days and today's claim, as the player record holds them.
    virtual int claimedDays() const = 0;
    virtual bool claimedToday() const = 0;
    virtual std::vector<int> shownDays(int claimed) const = 0;
    virtual std::optional<LootList> dayAward(int day) const = 0;
    // Whether the frame offers the preview at this count (and pulses).
    virtual bool framePreviews(int claimed) const = 0;
    // The frame's picture at this count; empty keeps the layout's.
    virtual std::string frameTexture(int claimed) const = 0;
    // Sends the series' claim request, awaiting its answer.
    virtual void sendClaim() const = 0;

    void redraw();

private:
    ui::WidgetPtr buildRow(int day, int claimed, bool today) const;
    void openPreview() const;
    void drawFrame(int claimed);

    int previewHero_;
};
