#pragma once

// The training tab: one partner fed experience pills from four slots, or automatically. A
// request makes the tab pending (no input, no picker, no tab switch) until its answer's
// animation ends: one bar fill per level passed, then the final fill. An error, an answer for
// a partner no longer held and a wait with no answer at all each bring it back to idle.

#include "client/pages/heroAction/HeroActionTab.h"
#include "client/utils/WidgetPath.h"
#include "client/utils/tips/TipEntry.h"
#include "common/logic/config/Rows.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class LoadingBar;
class ImageView;
} // namespace ui

class clsTrainPage : public clsHeroActionTab {
public:
    static constexpr const char* kLayout = "res/UI/ui_xiulian.json";
    static constexpr const char* kPanel = "pnl_xiulianxinxi";
    static constexpr int kSlots = 4;
    // A send the server never answers gives the tab back after this long.
    static constexpr double kAnswerWaitSeconds = 5;
    static constexpr double kFillSeconds = 0.5;
    static constexpr double kBarScaleX = 0.82;
    // Tips: no partner, no pills held, the partner's level not below the player's.
    static constexpr TipId kTipNoPartner = 20108;
    static constexpr TipId kTipNoPills = 20402;
    static constexpr TipId kTipLevelCap = 20501;
    static constexpr TipId kTipLeadNotTrained = 20502;

    explicit clsTrainPage(const OwnedHero* partner = nullptr);

    void initView(const OwnedHero* partner) override;

    // The training answer's success: the fills up to the record's state and the effects.
    void update() override;
    // The server refused, or the answer came for a partner no longer held: idle again.
    void release();
    void updateView();
    void setMaterial(const OwnedHero* partner);
    // 1 the pill-slot flashes, 2 the training glow, 3 the level-up burst.
    void playEffect(int kind);

    static std::optional<InstanceId> getItemID(int itemType);

    void setTouchTrain(bool flag) { isTouchTrain_ = flag; }
    void setImgBgTouch(bool flag);
    void setAllVisible(bool flag);

    bool isTouchTrain() const { return isTouchTrain_; }
    const OwnedHero* heroInfo() const;
    std::optional<InstanceId> heroID() const { return heroID_; }
    int currentLevel() const { return currentLevel_; }
    double percent() const { return percent_; }
    const std::array<bool, kSlots>& playEffectIndex() const { return playEffectIndex_; }
    const std::vector<InstanceId>& teamInfo() const { return teamInfo_; }
    const std::vector<const ItemRow*>& items() const { return items_; }
    ui::LoadingBar* expBar() const { return expBar_.get(); }
    ui::ImageView* expBarLight() const { return expBarLight_.get(); }

protected:
    void onCleanup() override;

private:
    void buildExpBar();
    void bindButtons();
    void openPicker();
    void onPicked(const OwnedHero& partner);
    void walk(int step);
    void trainWithSlot(int slot);
    void trainAutomatically();
    // Stands in for the pre-checks; true when the request may go.
    bool mayTrain(int held) const;
    void send(InstanceId partner, std::optional<InstanceId> itemID);
    void fillBar(double percent, std::function<void()> then);
    void placeLight(double percent, double seconds);
    void finishFill();
    void passLevel(const OwnedHero& hero, const HeroRow& row);
    void sameLevel(const OwnedHero& hero, const HeroRow& row);
    ui::Widget* widget(const WidgetPath& path) const;

    std::optional<InstanceId> heroID_;
    int currentLevel_ = 0;
    double percent_ = 0;
    bool isTouchTrain_ = true;
    std::array<bool, kSlots> playEffectIndex_{};
    std::optional<InstanceId> leadInfo_;
    std::vector<InstanceId> teamInfo_;
    // What the pill buttons act on, as of the last setMaterial: the partner and the counts held.
    std::optional<InstanceId> materialFor_;
    std::array<int, kSlots> held_{};
    bool awaiting_ = false;
    std::vector<const ItemRow*> items_;
    std::shared_ptr<ui::LoadingBar> expBar_;
    std::shared_ptr<ui::ImageView> expBarLight_;
    // Counts the sends, so the wait of an earlier send never releases a later one.
    int sent_ = 0;
};
