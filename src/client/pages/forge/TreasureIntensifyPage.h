#pragma once

// The forge's treasure tab: one artefact or mount strengthened by feeding it up to five other
// unworn treasures. Each fed treasure gives its own exp plus its type's proficiency, for 10
// silver a point; the exp raises the treasure along its quality's curve up to its type's
// highest level. The page checks what it can (a treasure chosen, below its highest level, a
// feed, the gold, a confirmation for precious food), sends "strengthenTreasureRequest" and on
// success plays the effect and redraws from the player record, which the push has changed.
//
// The feed is held as ids in the order the player chose it; a fed treasure the record no
// longer holds is skipped by every reader. The exp bar runs with the engine's own actions
// only, so it always reaches its place, and a new draw cuts a running one short.

#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class LoadingBar;
}

class clsTreasureIntensifyPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_baowuqianghua.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr const char* kBarImage = "res/UI/guanqia/ldb_exp.png";
    static constexpr int kFeedSlots = 5;
    static constexpr int kLightEffect = 20005;
    static constexpr const char* kAnswer = "strengthenTreasureResponse";
    // The bar's run to a new place, and each half of a run across a level.
    static constexpr double kBarSeconds = 0.6;
    static constexpr double kLevelHalfSeconds = 0.3;

    // Builds the tab and draws it for the treasure, or empty.
    explicit clsTreasureIntensifyPage(const OwnedTreasure* treasure = nullptr);

    // A treasure given becomes the one strengthened; with only refresh it is drawn again;
    // with neither the attribute view is hidden.
    void initView(const OwnedTreasure* treasure, bool refresh = false);
    // Draws the feed slots, the feed's exp and cost and the preview bar for the ids.
    void updateSelectView(const std::vector<InstanceId>& feed);
    // After a successful answer: the effect, the sound, an empty feed and the redraw.
    void update() override;
    void setAllVisible(bool flag);

    // The treasure strengthened as the player record holds it now; nullptr for none or gone.
    const OwnedTreasure* treasureInfo() const;
    const std::vector<InstanceId>& selectTreasure() const { return selectTreasure_; }
    std::optional<double> percentageValue() const { return percentageValue_; }
    ui::LoadingBar* expBar() const { return expBar_.get(); }

protected:
    void onCleanup() override;

private:
    engine::Node* panel() const;
    void bindButtons();
    void startLoops();
    void openTreasurePicker();
    void openFeedPicker();
    void autoSelect();
    void strengthen();
    void send(const std::vector<InstanceId>& feed);
    void drawRows(const OwnedTreasure& treasure, const TreasureRow& row, bool atTop);
    void drawUnlockRows(const OwnedTreasure& treasure, const TreasureRow& row);
    void runBar(double percent, int level, int maxLevel);
    void placeLight(double percent, double seconds);

    std::optional<InstanceId> treasureId_;
    std::vector<InstanceId> selectTreasure_;
    std::shared_ptr<ui::LoadingBar> expBar_;
    std::optional<double> percentageValue_;
    std::optional<int> lastLevel_;
};
